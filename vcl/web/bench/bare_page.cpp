// The yardstick of the page's benchmarks: a bare page of the same elements (bare_page.html)
// that shows the same two pictures, and on a click runs the limit loops over them and puts the
// chart on its canvas, compiled with the program's own flags.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "histogram/bench/limit_loops.h"
#include "vcl/core/bitmap.h"
#include "vcl/core/resources.h"
#include "vcl/core/screen_rows.h"

// The page's side (bare_page.js).
extern "C" void bare_put_points(int canvas, const std::uint8_t* rgba, int width, int height);

namespace {

vcl::TBitmap source;
vcl::TBitmap chart;
std::vector<std::uint8_t> rgba;

void put(int canvas, const vcl::TBitmap& bitmap, int width, int height) {
  rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    vcl::bgr_to_rgba(bitmap.ScanLine(y), rgba.data() + std::size_t(y) * std::size_t(width) * 4,
                     width);
  bare_put_points(canvas, rgba.data(), width, height);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bare_click() {
  // The source view is exactly its picture's size, as Image1 is.
  histogram::limit::fill_bars(histogram::limit::count_in_column_order(source, 341, 293), chart);
  put(1, chart, 329, 505);
}

int main() {
  source.LoadFromBytes(vcl::FindResourceData("SOURCE"));
  chart.LoadFromBytes(vcl::FindResourceData("CHART"));
  put(0, source, 341, 293);
  put(1, chart, 329, 505);
  return 0;
}
