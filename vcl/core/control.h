#pragma once

#include "component.h"
#include "property.h"

namespace vcl {

// A component with a place on a form. Bounds are in pixels, relative to the parent's client
// area (the screen, for a form).
class TControl : public TComponent {
 protected:
  virtual void bounds_changed() {}

 public:
  Property<int, TControl, &TControl::bounds_changed> Left{this};
  Property<int, TControl, &TControl::bounds_changed> Top{this};
  Property<int, TControl, &TControl::bounds_changed> Width{this};
  Property<int, TControl, &TControl::bounds_changed> Height{this};

  TControl* Parent = nullptr;
  // The place in the parent's keyboard order; -1 for a control that takes no focus.
  int TabOrder = -1;

  void SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
  }
};

}  // namespace vcl
