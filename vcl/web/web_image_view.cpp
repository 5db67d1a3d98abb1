#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>

#include "vcl/core/backend.h"
#include "vcl/core/bitmap.h"
#include "vcl/core/image.h"
#include "vcl/web/web_native.h"

// The page's side (web_image_view.js).
extern "C" {
void js_request_paint();
void js_put_points(int element, const std::uint8_t* rgba, int copy_width, int current_width,
                   int current_height, int left, int top, int right, int bottom);
}

namespace vcl {

namespace {

// What a picture view gives the core to keep its copy (ScreenCopy): the picture's points as
// its canvas takes them, which the view's invalidation puts on the canvas at once, since the
// paint already runs once the event has returned.
class ViewOnPage : public ScreenCopy::View {
 public:
  ViewOnPage(backend::Native& n, const TBitmap& picture) : n_(n), picture_(picture) {}

  ScreenCopy::Rows make_copy(int width, int height) override {
    n_.rgba.clear();
    n_.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    return {n_.rgba.data(), std::size_t(width) * 4};
  }

  // The copy is at the picture's size.
  void invalidate(const PointRect& points) override {
    js_put_points(n_.element, n_.rgba.data(), picture_.Width(), n_.canvas.current_width(),
                  n_.canvas.current_height(), points.left, points.top, points.right, points.bottom);
  }

  // The page paints once the event has returned, and its error box does not run a loop.
  void report_later(std::exception_ptr failure) override {
    events::guarded([&] { std::rethrow_exception(failure); });
  }

 private:
  backend::Native& n_;
  const TBitmap& picture_;
};

void paint(backend::Native& n, TImage& image) {
  ViewOnPage view(n, image.Picture.Bitmap);
  n.canvas.bring_up_to_date(image, image.Width, image.Height, bgr_to_rgba, view);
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
