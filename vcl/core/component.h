#pragma once

#include <functional>
#include <memory>
#include <string>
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
// that handles it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {};

// A component is owned by at most one other component, which frees the components it owns in
// the reverse order of their insertion when it is freed itself.
class TComponent : public TPersistent {
 public:
  TComponent() = default;
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  std::string Name;

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const {
    return components_.at(static_cast<std::size_t>(index)).get();
  }
  TComponent* FindComponent(const std::string& name) const;

  // Takes ownership of `component` and returns it.
  TComponent* InsertComponent(std::unique_ptr<TComponent> component);

  // Creates a component of type T owned by this one.
  template <typename T, typename... Args>
  T* Create(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* created = component.get();
    InsertComponent(std::move(component));
    return created;
  }

 private:
  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
};

}  // namespace vcl
