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

// Lays the form out again for the screen's density, as showing it did, once the page's zoom or
// screen has changed it; its fonts and pictures follow.
void follow_density(TForm& form);

}  // namespace vcl::web
