#pragma once

#include <string>

#include "control.h"

namespace vcl {

// A push button; a click, or Space while it has the focus, calls OnClick.
class TButton : public TControl {
 public:
  std::string Caption;
  TNotifyEvent OnClick;

  void Click() {
    if (OnClick)
      OnClick(this);
  }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace vcl
