#pragma once

#include <array>

#include "app/Unit1.h"
#include "app/tests/stored_form_layout.h"

// The main form's controls, each beside its bounds in a layout, for the window tests of every
// backend to compare what the window system shows with.
namespace main_form_layout {

struct ControlBounds {
  const vcl::TControl* control;
  form_layout::Bounds bounds;
};

inline std::array<ControlBounds, 4> controls_at(const form_layout::Layout& layout) {
  return {{{Form1->Image1, layout.Image1},
           {Form1->Image2, layout.Image2},
           {Form1->Button1, layout.Button1},
           {Form1->Memo1, layout.Memo1}}};
}

}  // namespace main_form_layout
