#include "vcl/web/web_scaling.h"

#include "vcl/core/button.h"
#include "vcl/core/image.h"
#include "vcl/core/memo.h"
#include "vcl/web/web_native.h"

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

void follow_density(TForm& form) {
  const int density = backend::screen_pixels_per_inch();
  if (density == form.PixelsPerInch || form.PixelsPerInch <= 0)
    return;
  // Fonts are given to a native object once, so the backend gives the scaled ones again; the
  // bounds reach the elements as the form moves its controls.
  form.ScaleBy(density, form.PixelsPerInch);
  form.PixelsPerInch = density;
  backend::set_bounds(form);
  for (backend::Native* n : natives()) {
    if (&form_of(*n) != &form)
      continue;
    std::visit(
        [&](auto* control) {
          backend::set_font(*control, control->effective_font());
          backend::set_bounds(*control);
          backend::invalidate(*control);
        },
        n->control);
  }
}

}  // namespace vcl::web
