#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component.h"
#include "exceptions.h"
#include "form_stream.h"

namespace vcl {

// What reading a property needs beyond its value: the form being read, whose published
// methods event properties name.
class ReadContext {
 public:
  explicit ReadContext(TComponent& root) : root_(root) {}
  TComponent& root() const { return root_; }
  // The handler bound to the root's published method `name`; raises when it has none.
  TNotifyEvent method(const std::string& name) const;

 private:
  TComponent& root_;
};

// A published property: how to set it from a stored value and how to store it again.
struct PropertyInfo {
  std::string_view name;  // dotted for a property of a nested object: "Font.Name"
  std::function<void(TComponent&, const StoredValue&, const ReadContext&)> read;
  // Nothing for a property with nothing to store (an empty picture, an unset event).
  std::function<std::optional<StoredValue>(const TComponent&)> write;
  // Stored even when equal to a new object's value, as the form's font and density are.
  bool always_stored = false;
};

// A published component field of a form class, filled by name once the form is read.
struct FieldInfo {
  std::string_view name;
  std::function<void(TComponent& form, TComponent* component)> assign;
};

// A published method of a form class, which stored event properties name.
struct MethodInfo {
  std::string_view name;
  std::function<void(TComponent& form, TObject* sender)> call;
};

// A class's table, written with designated initializers; what it does not name stays empty.
struct ClassInfo {
  std::string_view name;
  const ClassInfo* parent = nullptr;
  std::function<std::unique_ptr<TComponent>()> create;
  // The empty initializers tell clang that a table may leave these out.
  // NOLINTBEGIN(readability-redundant-member-init)
  std::vector<PropertyInfo> properties{};
  std::vector<FieldInfo> fields{};
  std::vector<MethodInfo> methods{};
  // NOLINTEND(readability-redundant-member-init)

  // Searches this class, then its ancestors.
  const PropertyInfo* find_property(std::string_view property) const;
  const MethodInfo* find_method(std::string_view method) const;
};

// The class a stored form names, among the library's own; null for any other.
const ClassInfo* FindClass(std::string_view name);

// Raised by a property's read function for a value it cannot take; the form reader adds where.
class EPropertyValue : public EReadError {
 public:
  using EReadError::EReadError;
};

}  // namespace vcl

namespace vcl {

// A published field of form class Form holding a Component, for the form's table.
template <typename Form, typename Component>
FieldInfo published_field(std::string_view name, Component* Form::* member) {
  return {name, [name, member](TComponent& form, TComponent* found) {
            auto* typed = dynamic_cast<Component*>(found);
            if (found != nullptr && typed == nullptr) {
              throw EPropertyValue("field " + std::string(name) + " cannot hold the " +
                                   std::string(found->class_info().name) + " of that name");
            }
            static_cast<Form&>(form).*member = typed;
          }};
}

// A published method of form class Form, for the form's table.
template <typename Form>
MethodInfo published_method(std::string_view name, void (Form::*method)(TObject*)) {
  return {name, [method](TComponent& form, TObject* sender) {
            (static_cast<Form&>(form).*method)(sender);
          }};
}

}  // namespace vcl
