#pragma once

#include <utility>

namespace vcl {

// A value that reads like a plain field and tells its owner when it is assigned a different
// value, so that `Button1->Left = 20` moves the control on screen as it does on the platform.
template <typename T, typename Owner, void (Owner::*Changed)()>
class Property {
 public:
  explicit Property(Owner* owner, T initial = T{}) : owner_(owner), value_(std::move(initial)) {}
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  operator const T&() const { return value_; }
  const T& get() const { return value_; }

  friend bool operator==(const Property& property, const T& value) {
    return property.value_ == value;
  }

  Property& operator=(T value) {
    if (!(value == value_)) {
      value_ = std::move(value);
      (owner_->*Changed)();
    }
    return *this;
  }

 private:
  // For the owner, which sets several values together and then tells itself once.
  friend Owner;
  void set_quietly(T value) { value_ = std::move(value); }

  Owner* owner_;
  T value_;
};

}  // namespace vcl
