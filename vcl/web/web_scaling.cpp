#include "vcl/web/web_scaling.h"

namespace vcl::web {

namespace {

// A sizeable frame of a desktop window at 96 dots per inch: 8 pixels, and a caption of 23.
constexpr int frame_at_96 = 8;
constexpr int caption_at_96 = 23;

int at_density(int pixels_at_96, int pixels_per_inch) {
  return (pixels_at_96 * pixels_per_inch + 48) / 96;
}

}  // namespace

FrameMargins frame_margins(const TForm& form) {
  return {at_density(frame_at_96, form.PixelsPerInch),
          at_density(frame_at_96 + caption_at_96, form.PixelsPerInch)};
}

}  // namespace vcl::web
