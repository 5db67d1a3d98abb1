#include <emscripten/emscripten.h>

#include <algorithm>

#include "vcl/core/backend.h"
#include "vcl/core/bitmap.h"
#include "vcl/core/image.h"
#include "vcl/web/web_canvas_points.h"
#include "vcl/web/web_native.h"

// The page's side (web_image_view.js).
extern "C" {
void js_request_paint();
void js_put_points(int element, const std::uint8_t* rgba, int width, int height);
}

namespace vcl {

namespace {

// The picture on the view's canvas, clipped to the view.
void paint(backend::Native& n, TImage& image) {
  const TBitmap& bitmap = image.Picture.Bitmap;
  const int width = std::clamp(std::min(bitmap.Width(), image.Width.get()), 0, bitmap.Width());
  const int height = std::clamp(std::min(bitmap.Height(), image.Height.get()), 0, bitmap.Height());
  web::canvas_points(bitmap, width, height, n.rgba);
  js_put_points(n.element, n.rgba.data(), width, height);
  n.canvas_current = true;
  image.repainted();
}

}  // namespace

namespace backend {

void invalidate(TControl& control) {
  Native& n = web::native(control);
  if (!std::holds_alternative<TImage*>(n.control))
    return;
  n.canvas_current = false;
  js_request_paint();
}

}  // namespace backend
}  // namespace vcl

extern "C" EMSCRIPTEN_KEEPALIVE void vcl_web_paint() {
  using namespace vcl;
  if (!web::session_open())
    return;
  events::guarded([] {
    for (backend::Native* n : web::natives()) {
      TImage* const* image = std::get_if<TImage*>(&n->control);
      if (image != nullptr && (!n->canvas_current || (*image)->needs_repaint()))
        paint(*n, **image);
    }
  });
  web::after_event();
}
