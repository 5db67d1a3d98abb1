#include "component.h"

#include "published.h"

namespace vcl {

TComponent::~TComponent() {
  DestroyComponents();
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    // Moved out first so that a component's destructor never sees itself in the list.
    const std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
  }
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  return components_.back().get();
}

const ClassInfo& TComponent::info() {
  static const ClassInfo info{.name = "TComponent",
                              .create = [] { return std::make_unique<TComponent>(); }};
  return info;
}

}  // namespace vcl
