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
void js_put_points(int element, bool clear, const std::uint8_t* rgba, int width, int top,
                   int height);
}

namespace vcl {

namespace {

// Brings the view's canvas up to date with its picture, clipped to the view: only the rows
// the picture changed since the last paint, or all of it once the canvas has been cleared.
void paint(backend::Native& n, TImage& image) {
  TBitmap& bitmap = image.Picture.Bitmap;
  const ScreenCopy::Update update = n.canvas.before_paint(bitmap, image.Width, image.Height);
  try {
    if (!update.rows.empty()) {
      web::canvas_points(bitmap, update.width, update.rows, n.rgba);
      js_put_points(n.element, update.remake, n.rgba.data(), update.width, update.rows.top,
                    update.rows.bottom - update.rows.top);
    } else if (update.remake) {
      js_put_points(n.element, true, nullptr, 0, 0, 0);
    }
  } catch (...) {
    n.canvas.forget();
    throw;
  }
  image.repainted();
}

}  // namespace

namespace backend {

void invalidate(TControl& control) {
  if (std::holds_alternative<TImage*>(web::native(control).control))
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
      if (image != nullptr)
        paint(*n, **image);
    }
  });
  web::after_event();
}
