#pragma once

#include <string>

#include "control.h"

namespace vcl {

// A top-level window. Left and Top place it on the screen; Width and Height are its outer size,
// frame and caption included.
class TForm : public TControl {
 public:
  TForm() { ParentFont = false; }

  std::string Caption;
  // The density the stored positions and sizes were laid out at, and the height of a line of
  // the form's font at that density.
  int PixelsPerInch = 96;
  int TextHeight = 13;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }
};

}  // namespace vcl
