#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vcl {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// An event handler: a function of the object that raised the event, bound to the object
// that handles it. A handler bound to a published method keeps the method's name, so that a
// form can be written back as it was read.
class TNotifyEvent {
 public:
  TNotifyEvent() = default;
  template <typename F>
    requires std::is_invocable_v<F&, TObject*> && (!std::is_same_v<std::decay_t<F>, TNotifyEvent>)
  TNotifyEvent(F code) : code_(std::move(code)) {}
  TNotifyEvent(std::function<void(TObject*)> code, std::string method_name)
      : code_(std::move(code)), method_name_(std::move(method_name)) {}

  explicit operator bool() const { return static_cast<bool>(code_); }
  void operator()(TObject* Sender) const { code_(Sender); }
  const std::string& method_name() const { return method_name_; }

 private:
  std::function<void(TObject*)> code_;
  std::string method_name_;
};

class TPersistent : public TObject {};

// A component is owned by at most one other component, which frees the components it owns in
// the reverse order of their insertion when it is freed itself.
class TComponent : public TPersistent {
 public:
  TComponent() = default;
  ~TComponent() override;

  // The published description of the object's class: its stored name and properties.
  static const struct ClassInfo& info();
  virtual const ClassInfo& class_info() const { return info(); }

  TComponent* Owner() const { return owner_; }
  std::string Name;

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const {
    return components_.at(static_cast<std::size_t>(index)).get();
  }

  // Frees the owned components, the last inserted first.
  void DestroyComponents();

  // Takes ownership of `component` and returns it.
  TComponent* InsertComponent(std::unique_ptr<TComponent> component);

 private:
  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace vcl
