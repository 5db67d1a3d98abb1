#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "vcl/core/backend.h"
#include "vcl/core/bitmap.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/image.h"
#include "vcl/web/web_native.h"

// The page's side (web_image_view.js).
extern "C" {
void js_request_paint();
void js_let_canvas_copy_go(int element);
bool js_make_canvas_copy(int element, int canvas_width, int canvas_height, int copy_width,
                         int copy_height);
bool js_put_points(int element, const std::uint8_t* rgba, int copy_width, int current_width,
                   int current_height, int left, int top, int right, int bottom);
}

namespace vcl {

namespace {

// What a picture view gives the core to keep its copy (ScreenCopy): the picture's points as
// its canvas takes them, which the view's invalidation puts on the canvas at once, since the
// paint already runs once the event has returned. The copy is two: the core's rows in the
// module's memory, and the canvas with the points it takes them through, each of which the
// browser may have no memory for.
class ViewOnPage : public ScreenCopy::View {
 public:
  ViewOnPage(backend::Native& n, const TImage& image) : n_(n), image_(image) {}

  ScreenCopy::Rows make_copy(int width, int height) override {
    // A cleared vector keeps its memory.
    n_.rgba = std::vector<std::uint8_t>();
    js_let_canvas_copy_go(n_.element);
    if (width == 0 || height == 0)
      return {};
    try {
      n_.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    } catch (const std::bad_alloc&) {
      return {};
    }
    if (!js_make_canvas_copy(n_.element, image_.Width, image_.Height, width, height)) {
      n_.rgba = std::vector<std::uint8_t>();
      return {};
    }
    return {n_.rgba.data(), std::size_t(width) * 4};
  }

  // The copy is at the picture's size. A canvas that refuses the points has been let go, and
  // is told as the look goes on, so that the picture's next change asks for the next look.
  void invalidate(const PointRect& points) override {
    if (!js_put_points(n_.element, n_.rgba.data(), image_.Picture.Bitmap.Width(),
                       n_.canvas.current_width(), n_.canvas.current_height(), points.left,
                       points.top, points.right, points.bottom)) {
      n_.canvas_let_go = true;
      report_later(std::make_exception_ptr(
          EOutOfResources("the page could not paint the picture of " + image_.Name)));
    }
  }

  // The page paints once the event has returned, and its error box does not run a loop.
  void report_later(std::exception_ptr failure) override {
    events::guarded([&] { std::rethrow_exception(failure); });
  }

 private:
  backend::Native& n_;
  const TImage& image_;
};

void paint(backend::Native& n, TImage& image) {
  if (std::exchange(n.canvas_let_go, false))
    n.canvas.forget();
  ViewOnPage view(n, image);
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
  // A view that fails leaves the others painted, and their pictures' changes taken.
  for (backend::Native* n : web::natives()) {
    TImage* const* image = std::get_if<TImage*>(&n->control);
    if (image != nullptr)
      events::guarded([&] { paint(*n, **image); });
  }
  web::after_event();
}
