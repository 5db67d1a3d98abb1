/*
 * Builds a root's components from a form stream and turns them back into one. Reading parses the
 * bytes into a tree of stored objects, then sets the root's properties, creates the descendants
 * depth first, points the root's fields at them and finally gives the root ownership. Writing goes
 * the other way: it rebuilds the tree from the Parent links of the components the root owns and
 * stores values that differ from a new component's.
 */
#include "form_streaming.h"

#include <memory>
#include <string>

#include "control.h"
#include "exceptions.h"
#include "identifier.h"
#include "published.h"
#include "stored_form.h"

namespace vcl {
namespace {

// The property's own offset is the more exact one, so it wins over the object's. A message begins
// like "form stream, offset 42, object Memo1: TMemo, property TabOrder: ".
[[noreturn]] void fail_at(const StoredObject& object, const StoredProperty* property,
                          const std::string& what) {
  std::string where = "form stream, offset " +
                      std::to_string(property ? property->offset : object.offset) + ", object " +
                      (object.name.empty() ? "" : object.name + ": ") + object.class_name;
  if (property)
    where += ", property " + property->name;
  throw EReadError(where + ": " + what);
}

class ComponentBuilder {
 public:
  explicit ComponentBuilder(TComponent& root) : root_(root), context_(root) {}

  void build(const StoredObject& stored) {
    // Checked before anything is assigned, so a stream for another class leaves the root
    // untouched.
    if (!same_identifier(stored.class_name, root_.class_info().name)) {
      fail_at(stored, nullptr,
              "the stream holds a " + stored.class_name + ", not a " +
                  std::string(root_.class_info().name));
    }
    root_.Name = stored.name;
    apply_properties(root_, stored);
    for (const StoredObject& child : stored.children)
      create(child, dynamic_cast<TControl*>(&root_));
    // Fields wait until the whole tree exists, since one may name a component at any depth.
    fill_fields(stored);
    // Only a complete read hands its components to the root.
    for (auto& component : created_)
      root_.InsertComponent(std::move(component));
  }

 private:
  void create(const StoredObject& stored, TControl* parent) {
    const ClassInfo* info = FindClass(stored.class_name);
    if (info == nullptr) {
      throw EClassNotFound("form stream, offset " + std::to_string(stored.offset) + ", object " +
                           stored.name + ": class " + stored.class_name + " not found");
    }
    if (stored.name.empty())
      fail_at(stored, nullptr, "a component without a name");
    // Names must be unique across the whole stream, not just among siblings, because find_created
    // looks them up in this one flat list.
    for (const auto& other : created_) {
      if (same_identifier(other->Name, stored.name)) {
        fail_at(stored, nullptr, "a component named " + stored.name + " already exists");
      }
    }
    std::unique_ptr<TComponent> component = info->create();
    component->Name = stored.name;
    auto* control = dynamic_cast<TControl*>(component.get());
    if (control)
      control->Parent = parent;
    // The reference stays good after the move and while nested calls grow the vector: only the
    // pointer moves, not the component.
    TComponent& made = *component;
    created_.push_back(std::move(component));
    apply_properties(made, stored);
    // A component that is no control cannot be a Parent, so controls below it go to the nearest
    // control above.
    for (const StoredObject& child : stored.children)
      create(child, control ? control : parent);
  }

  void apply_properties(TComponent& component, const StoredObject& stored) {
    const ClassInfo& info = component.class_info();
    for (const StoredProperty& property : stored.properties) {
      const PropertyInfo* published = info.find_property(property.name);
      if (published == nullptr) {
        fail_at(stored, &property,
                std::string(info.name) + " has no published property " + property.name);
      }
      try {
        // The codec knows what is wrong with the value but not where it stood; the catch adds the
        // offset and names.
        published->read(component, property.value, context_);
      } catch (const EPropertyValue& e) {
        fail_at(stored, &property, e.what());
      }
    }
  }

  void fill_fields(const StoredObject& stored) {
    // Climbing the parent classes fills inherited fields too.
    for (const ClassInfo* c = &root_.class_info(); c != nullptr; c = c->parent) {
      for (const FieldInfo& field : c->fields) {
        try {
          // A field whose name matches no component is given null.
          field.assign(root_, find_created(field.name));
        } catch (const EPropertyValue& e) {
          fail_at(stored, nullptr, e.what());
        }
      }
    }
  }

  TComponent* find_created(std::string_view name) const {
    for (const auto& component : created_) {
      if (same_identifier(component->Name, name))
        return component.get();
    }
    return nullptr;
  }

  TComponent& root_;
  ReadContext context_;
  // Owns the new components, parents before their children, until build moves them into the root;
  // a read that throws earlier destroys them with the builder.
  std::vector<std::unique_ptr<TComponent>> created_;
};

std::vector<StoredProperty> stored_properties(const TComponent& component) {
  std::vector<const ClassInfo*> chain;
  // Inserting at the front puts the base class first, so a TMemo's inherited properties are
  // written before its Lines.Strings.
  for (const ClassInfo* c = &component.class_info(); c != nullptr; c = c->parent)
    chain.insert(chain.begin(), c);
  // A new instance of the same class supplies the defaults to compare with.
  const std::unique_ptr<TComponent> fresh = component.class_info().create();

  std::vector<StoredProperty> properties;
  for (const ClassInfo* c : chain) {
    for (const PropertyInfo& p : c->properties) {
      std::optional<StoredValue> value = p.write(component);
      if (!value)
        continue;
      // A default may be left out because reading creates the component with it already set.
      if (!p.always_stored && p.write(*fresh) == value)
        continue;
      // The offset is 0 because this value comes from a live component, not from a stream.
      properties.push_back(StoredProperty{std::string(p.name), std::move(*value), 0});
    }
  }
  return properties;
}

StoredObject stored_object(const TComponent& root, const TComponent& component) {
  StoredObject object;
  object.class_name = std::string(component.class_info().name);
  object.name = component.Name;
  object.properties = stored_properties(component);
  for (int i = 0; i < root.ComponentCount(); ++i) {
    const TComponent* owned = root.Components(i);
    const auto* control = dynamic_cast<const TControl*>(owned);
    // Controls without a Parent and components that are no controls are stored directly under the
    // root.
    const TComponent* container = control && control->Parent ? control->Parent : &root;
    if (owned != &component && container == &component)
      object.children.push_back(stored_object(root, *owned));
  }
  return object;
}

}  // namespace

void ReadComponent(TComponent& root, std::span<const std::uint8_t> stream) {
  // The stream outlives the read, so the pictures' bytes are copied once: into the bitmaps.
  ComponentBuilder(root).build(parse_form_stream_in_place(stream));
}

std::vector<std::uint8_t> WriteComponent(const TComponent& root) {
  return write_form_stream(stored_object(root, root));
}

}  // namespace vcl
