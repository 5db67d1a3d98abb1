/*
 * Turns a stored form, parsed into a tree of objects, into live components under a root the caller
 * has made. The root's class is checked first; then its properties are set and the stored children
 * are created depth first, each with its own properties before its children. New components wait
 * in a list, with a table to find them by name, while the root's published fields are filled from
 * that table. Ownership passes to the root as the last step.
 */
#include "component_reader.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "control.h"
#include "exceptions.h"
#include "form_stream.h"
#include "identifier.h"
#include "printable.h"
#include "published.h"

namespace vcl {
namespace {

// A null `property` means the object as a whole is at fault: the message then carries an empty
// property name and the object's own offset.
std::string failure(const StoredObject& object, const StoredProperty* property,
                    const std::string& what) {
  const StreamPlace place{object.name, object.class_name, property ? property->name : ""};
  return place.failure(property ? property->offset : object.offset, what);
}

[[noreturn]] void fail_at(const StoredObject& object, const StoredProperty* property,
                          const std::string& what) {
  throw EReadError(failure(object, property, what));
}

class ComponentBuilder {
 public:
  explicit ComponentBuilder(TComponent& root) : root_(root), context_(root) {}

  void build(const StoredObject& stored) {
    if (!same_identifier(stored.class_name, root_.class_info().name)) {
      fail_at(stored, nullptr,
              "the stream holds a " + printable(stored.class_name) + ", not a " +
                  std::string(root_.class_info().name));
    }
    root_.Name = stored.name;
    apply_properties(root_, stored);
    for (const StoredObject& child : stored.children)
      create(child, dynamic_cast<TControl*>(&root_));
    fill_fields(stored);
    // Only a complete read hands its components to the root.
    for (auto& component : created_)
      root_.InsertComponent(std::move(component));
  }

 private:
  // `parent` is the nearest enclosing control, or null where there is none.
  void create(const StoredObject& stored, TControl* parent) {
    const ClassInfo* info = FindClass(stored.class_name);
    if (info == nullptr)
      throw EClassNotFound(failure(stored, nullptr, "class not found"));
    if (stored.name.empty())
      fail_at(stored, nullptr, "a component without a name");
    std::unique_ptr<TComponent> component = info->create();
    // One table serves the whole form, so two components whose names fold alike clash even at
    // different depths. The root's own name is not entered.
    if (!by_name_.emplace(folded_identifier(stored.name), component.get()).second) {
      fail_at(stored, nullptr, "a component named " + printable(stored.name) + " already exists");
    }
    component->Name = stored.name;
    auto* control = dynamic_cast<TControl*>(component.get());
    if (control)
      control->Parent = parent;
    // The move below empties `component`, but the object stays where it is on the heap, so this
    // reference and the pointer in the table remain valid.
    TComponent& made = *component;
    // Listed before its children: for a panel holding a button the list is panel, button, and the
    // root, freeing its last component first, frees the button before the panel.
    created_.push_back(std::move(component));
    apply_properties(made, stored);
    // A component that is no control passes its own parent on to its children.
    for (const StoredObject& child : stored.children)
      create(child, control ? control : parent);
  }

  void apply_properties(TComponent& component, const StoredObject& stored) {
    const ClassInfo& info = component.class_info();
    for (const StoredProperty& property : stored.properties) {
      const PropertyInfo* published = info.find_property(property.name);
      if (published == nullptr) {
        fail_at(stored, &property,
                std::string(info.name) + " has no published property " + printable(property.name));
      }
      try {
        published->read(component, property.value, context_);
      } catch (const EPropertyValue& e) {
        const StreamPlace place{stored.name, stored.class_name, property.name};
        // Points at the value's offset, whereas an unknown property is reported at the property's
        // own.
        throw EReadError(place.failure(property.value.offset.at, e.what()));
      }
    }
  }

  // A form's code reaches its components through its published fields and relies on each of
  // them, so a stream that leaves one empty is refused here rather than failing when the code
  // first uses it.
  void fill_fields(const StoredObject& stored) {
    // Goes from the root's class up through its ancestors, so inherited published fields must be
    // matched too.
    for (const ClassInfo* c = &root_.class_info(); c != nullptr; c = c->parent) {
      for (const FieldInfo& field : c->fields) {
        const auto found = by_name_.find(folded_identifier(field.name));
        if (found == by_name_.end()) {
          fail_at(stored, nullptr,
                  "no component named " + std::string(field.name) + " for the published field " +
                      std::string(c->name) + "." + std::string(field.name));
        }
        try {
          field.assign(root_, found->second);
        } catch (const EPropertyValue& e) {
          fail_at(stored, nullptr, e.what());
        }
      }
    }
  }

  TComponent& root_;
  ReadContext context_;
  std::vector<std::unique_ptr<TComponent>> created_;
  // The created components by their folded names.
  std::unordered_map<std::string, TComponent*> by_name_;
};

}  // namespace

void ReadComponent(TComponent& root, std::span<const std::uint8_t> stream) {
  // The stream outlives the read, so the pictures' bytes are copied once: into the bitmaps.
  ComponentBuilder(root).build(parse_form_stream_in_place(stream));
}

}  // namespace vcl
