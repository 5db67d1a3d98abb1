#pragma once

#include "control.h"
#include "strings.h"

namespace vcl {

// A multi-line text box that the user may edit.
class TMemo : public TControl {
 public:
  TMemo() { Color = clSystemColor | 5; }  // clWindow

  TStrings Lines;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace vcl
