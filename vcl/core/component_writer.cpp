/*
 * Turns a live component tree into stored objects and writes them as a form stream. The root's
 * components form a flat list, while the stream nests controls by Parent, so they are first
 * grouped by container and then stored recursively from the root.
 */
#include "component_writer.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "control.h"
#include "form_stream.h"
#include "published.h"

namespace vcl {
namespace {

std::vector<StoredProperty> stored_properties(const TComponent& component) {
  std::vector<const ClassInfo*> chain;
  // Puts ancestors first, so a button's Left and Top are written before its Caption.
  for (const ClassInfo* c = &component.class_info(); c != nullptr; c = c->parent)
    chain.insert(chain.begin(), c);
  // Supplies the defaults: a button whose Left equals a new button's has it left out, unless the
  // property is always stored.
  const std::unique_ptr<TComponent> fresh = component.class_info().create();

  std::vector<StoredProperty> properties;
  for (const ClassInfo* c : chain) {
    for (const PropertyInfo& p : c->properties) {
      std::optional<StoredValue> value = p.write(component);
      if (!value)
        continue;
      if (!p.always_stored && p.write(*fresh) == value)
        continue;
      properties.push_back(StoredProperty{std::string(p.name), std::move(*value), 0});
    }
  }
  return properties;
}

// The components each component holds, in the root's order: a control is held by its parent,
// any other component by the root.
using Holdings = std::unordered_map<const TComponent*, std::vector<const TComponent*>>;

Holdings holdings(const TComponent& root) {
  Holdings held;
  for (int i = 0; i < root.ComponentCount(); ++i) {
    const TComponent* owned = root.Components(i);
    const auto* control = dynamic_cast<const TControl*>(owned);
    const TComponent* container = control && control->Parent ? control->Parent : &root;
    // A control that is its own parent would otherwise make stored_object recurse without end.
    if (container != owned)
      held[container].push_back(owned);
  }
  return held;
}

StoredObject stored_object(const TComponent& component, const Holdings& held) {
  StoredObject object;
  object.class_name = std::string(component.class_info().name);
  object.name = component.Name;
  object.properties = stored_properties(component);
  // Only containers have an entry, so a missing one means no children.
  if (const auto inside = held.find(&component); inside != held.end()) {
    for (const TComponent* child : inside->second)
      object.children.push_back(stored_object(*child, held));
  }
  return object;
}

}  // namespace

std::vector<std::uint8_t> WriteComponent(const TComponent& root) {
  return write_form_stream(stored_object(root, holdings(root)));
}

}  // namespace vcl
