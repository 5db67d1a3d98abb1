#pragma once

#include "vcl/core/form.h"

namespace vcl::web {

// A page shows a form without a frame: its client area is its outer size less the frame and
// caption a desktop draws around it, whose thickness at the form's density this gives.
struct FrameMargins {
  int side = 0;  // left, right and bottom
  int top = 0;   // the caption and the frame above it
};
FrameMargins frame_margins(const TForm& form);

}  // namespace vcl::web
