// The Start action as the button runs it, against the limit of a plain loop over the same
// pixel buffer that fills the same bars directly in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "histogram/red_histogram.h"
#include "vcl/core/graphics.h"

namespace {

using namespace vcl;

struct BuiltinViews {
  BuiltinViews() {
    source.Picture->Bitmap->LoadFromFile(RESOURCES_DIR "/source.bmp");
    chart.Picture->Bitmap->LoadFromFile(RESOURCES_DIR "/chart.bmp");
    source.SetBounds(8, 8, 341, 293);
    chart.SetBounds(400, 11, 329, 505);
  }
  TImage source;
  TImage chart;
};

void BM_StartAction(benchmark::State& state) {
  BuiltinViews views;
  for (auto _ : state) {
    histogram::DrawRedHistogram(&views.source, &views.chart);
    // The window would repaint here and take the change, so each click notifies afresh.
    views.chart.repainted();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 341 * 293);
}
BENCHMARK(BM_StartAction)->Unit(benchmark::kMicrosecond);

void BM_PlainLoop(benchmark::State& state) {
  BuiltinViews views;
  const TBitmap& source = views.source.Picture.Bitmap;
  TBitmap& chart = views.chart.Picture.Bitmap;
  const int width = source.Width();
  const int height = source.Height();
  for (auto _ : state) {
    std::array<std::int32_t, 256> counts{};
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y)
        ++counts[source.ScanLine(y)[x * 3 + 2]];
    }
    for (int v = 255; v >= 0; --v) {
      const int top = std::max(histogram::base_row - counts[static_cast<std::size_t>(v)], 0);
      for (int y = histogram::base_row; y >= top; --y)
        std::memset(chart.ScanLine(y) + v * 3, 0, 3);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 341 * 293);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
