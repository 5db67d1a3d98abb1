#pragma once

#include <string>

#include "control.h"

namespace vcl {

// A push button; a click, or Space or Enter while it has the focus, calls OnClick.
class TButton : public TControl {
 public:
  Property<std::string, TControl, &TButton::text_changed> Caption{this};
  TNotifyEvent OnClick;

  void Click() {
    if (OnClick)
      OnClick(this);
  }

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

 protected:
  backend::Handle create_native() override { return backend::create_button(*this); }
  std::optional<std::string> native_text() const override { return Caption.get(); }
};

}  // namespace vcl
