// The Start action as the button runs it, and its two halves, each beside its yardsticks:
// the limit, plain loops doing the same work in the same order straight on the pixel buffers,
// and the floor, the same counts and chart by any means (limit_loops.h). The yardsticks give
// the action's counts and chart bytes (BuiltinPictures.TheYardsticksGiveTheActionsCountsAndChart).
// On a busy machine, `valgrind --tool=callgrind` counts of one benchmark (--benchmark_filter=...)
// are steadier than the clock.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "histogram/bench/limit_loops.h"
#include "histogram/red_histogram.h"
#include "vcl/core/graphics.h"

namespace {

using namespace vcl;

// A square of 4096 x 4096 holds 16,777,216 points, about 48 MiB at 3 bytes a point. One value
// could hold all of them and its count would still fit the 32-bit counters.
constexpr int large_side = 4096;

// The two views with the committed pictures in them. The source view is exactly as large as its
// 341 x 293 picture, so each pass scans 99,913 points.
struct BuiltinViews {
  BuiltinViews() {
    // The path is joined to the file name as adjacent literals, so RESOURCES_DIR must be defined
    // as a string literal.
    source.Picture->Bitmap->LoadFromFile(RESOURCES_DIR "/source.bmp");
    chart.Picture->Bitmap->LoadFromFile(RESOURCES_DIR "/chart.bmp");
    source.SetBounds(8, 8, 341, 293);
    chart.SetBounds(400, 11, 329, 505);
  }
  TImage source;
  TImage chart;
};

// The built-in source picture tiled over a large square, in a view of the same size. Its rows
// lie 12,288 bytes apart, a multiple of 4 KiB, so all the points of a column fall into one set
// of the first-level cache and a few of the second, and do not stay there from one column to
// the next: a point costs about five times what it costs on the built-in picture, in the action
// and its limit alike. With the rows laid 64 bytes further apart the action measured 24.5 ms;
// the bitmap's rows are not padded so, left for later.
struct LargeViews : BuiltinViews {
  LargeViews() {
    TBitmap tile;
    // The tile needs its own copy, because `large` below is the same bitmap it is taken from and
    // is about to be resized and overwritten.
    tile.Assign(source.Picture->Bitmap);
    TBitmap& large = source.Picture->Bitmap;
    large.SetSize(large_side, large_side);
    for (int y = 0; y < large_side; ++y) {
      // The remainders wrap the tile in both directions: row 300 of the large picture copies row 7
      // of the 293-row tile, and column 341 starts again at column 0.
      const std::uint8_t* from = tile.ScanLine(y % tile.Height());
      std::uint8_t* to = large.ScanLine(y);
      for (int x = 0; x < large_side; ++x)
        std::memcpy(to + x * 3, from + (x % tile.Width()) * 3, 3);
    }
    // The base constructor left the view at 341 x 293. The scans follow the view, so without new
    // bounds they would count only that corner of the large picture.
    source.SetBounds(8, 8, large_side, large_side);
  }
};

using RedCountsOf = histogram::RedCounts (*)(const TImage&);
using FillBars = void (*)(const histogram::RedCounts&, TBitmap&);

// The product is taken in 64 bits because callers multiply it by the iteration count: 128 passes
// over the large view already reach 2^31.
std::int64_t points(const TImage& source) {
  return std::int64_t{source.Width} * source.Height;
}

// A click after the first finds its bars drawn and changes no point; the first finds the chart
// white. The white chart is given back outside the timing.
class WhiteChart {
 public:
  // The copy is taken here, so this object has to be made before anything is drawn on the chart.
  explicit WhiteChart(TImage& chart) : chart_(chart) { white_.Assign(chart.Picture.Bitmap); }
  void give_back(benchmark::State& state) {
    state.PauseTiming();
    chart_.Picture.Bitmap.Assign(white_);
    // Clears any repaint request, so that the timed drawing starts from the same state as after a
    // real repaint.
    chart_.repainted();
    state.ResumeTiming();
  }

 private:
  TImage& chart_;
  TBitmap white_;
};

// BM_StartAction: the action on the built-in pictures exactly as the button runs it, every
// point through the view, picture, bitmap and canvas, on a chart already drawn, as a second
// click finds it: every write finds its point black. /on_white: on the white chart, as the
// first click finds it. /4096: the source picture tiled over 4096 x 4096 points.
template <typename Views, bool on_white = false>
void BM_StartAction(benchmark::State& state) {
  Views views;
  WhiteChart white(views.chart);
  for (auto _ : state) {
    if (on_white)
      white.give_back(state);
    histogram::DrawRedHistogram(&views.source, &views.chart);
    // The window would repaint here and take the change, so each click notifies afresh.
    views.chart.repainted();
    // Makes the compiler treat the pixels as read by someone else, so it cannot drop stores that
    // the next pass repeats.
    benchmark::ClobberMemory();
  }
  // The rate is in scanned source points, although the time also includes drawing the bars.
  state.SetItemsProcessed(state.iterations() * points(views.source));
}
BENCHMARK(BM_StartAction<BuiltinViews>)->Name("BM_StartAction")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartAction<BuiltinViews, true>)
    ->Name("BM_StartAction/on_white")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartAction<LargeViews>)->Name("BM_StartAction/4096")->Unit(benchmark::kMillisecond);

// A yardstick's count and drawing straight on the pictures' bytes (limit_loops.h).
// BM_Limit: every point of the view counted column by column into four tables chosen by row,
// then every bar point written once, values 255 down to 0, each bar from the base row up,
// through a row pointer kept in a register; at 4096 the count takes one row a step, the
// fastest there. BM_Floor: the count in memory order into eight padded tables chosen by
// unrolling, then the bars drawn row by row, each run of neighbouring bars in one fill.
template <RedCountsOf count, FillBars fill, typename Views, bool on_white = false>
void BM_Yardstick(benchmark::State& state) {
  Views views;
  WhiteChart white(views.chart);
  for (auto _ : state) {
    if (on_white)
      white.give_back(state);
    fill(count(views.source), views.chart.Picture.Bitmap);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * points(views.source));
}
constexpr RedCountsOf limit_count = histogram::limit::count_in_column_order;
constexpr RedCountsOf large_limit_count = histogram::limit::count_in_column_order_row_by_row;
constexpr RedCountsOf floor_count = histogram::limit::count_in_memory_order;
constexpr FillBars limit_fill = histogram::limit::fill_bars;
constexpr FillBars floor_fill = histogram::limit::fill_bars_in_runs;
BENCHMARK(BM_Yardstick<limit_count, limit_fill, BuiltinViews>)
    ->Name("BM_Limit")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Yardstick<limit_count, limit_fill, BuiltinViews, true>)
    ->Name("BM_Limit/on_white")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Yardstick<large_limit_count, limit_fill, LargeViews>)
    ->Name("BM_Limit/4096")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Yardstick<floor_count, floor_fill, BuiltinViews>)
    ->Name("BM_Floor")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Yardstick<floor_count, floor_fill, LargeViews>)
    ->Name("BM_Floor/4096")
    ->Unit(benchmark::kMillisecond);

// The action's halves beside the yardsticks' halves: BM_Counting beside BM_LimitCounting and
// BM_FloorCounting; BM_Bars beside BM_LimitBars and BM_FloorBars.
//
// The count goes column by column, as the action is written, every point a row (1,023 bytes)
// away from the one before it; the built-in picture's columns stay in the first-level cache.
// The action reads four rows a step into four tables as its limit does: one point a step
// measured 1.7 times the limit, the table picked from the row and the height tested at every
// point. The floor, in memory order, counts 2.4 times as fast as the action.
void BM_Counting(benchmark::State& state) {
  BuiltinViews views;
  for (auto _ : state)
    benchmark::DoNotOptimize(histogram::CountRedValues(&views.source));
  state.SetItemsProcessed(state.iterations() * points(views.source));
}
BENCHMARK(BM_Counting)->Unit(benchmark::kMicrosecond);

template <RedCountsOf count>
void BM_YardstickCounting(benchmark::State& state) {
  BuiltinViews views;
  for (auto _ : state)
    benchmark::DoNotOptimize(count(views.source));
  state.SetItemsProcessed(state.iterations() * points(views.source));
}
BENCHMARK(BM_YardstickCounting<limit_count>)
    ->Name("BM_LimitCounting")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YardstickCounting<floor_count>)
    ->Name("BM_FloorCounting")
    ->Unit(benchmark::kMicrosecond);

// Items are the chart points written: a bar's count plus its base point, at most 500.
std::int64_t bar_points(const histogram::RedCounts& counts) {
  std::int64_t total = 0;
  // A count of 0 adds 1 point and a count of 600 adds 499 + 1 = 500, so the total lies between 256
  // and 128,000.
  for (const std::int32_t count : counts)
    total += std::min(count, histogram::base_row) + 1;
  return total;
}

// The bars stay furthest from their limit. The write that starts a burst tells of the change
// at once, a call out of line that may resize the bitmap or take the change, so the compiler
// reads the bitmap's bounds and the start of the point's row again for every point, where the
// limit keeps a row pointer in a register: 13 instructions a point on a drawn chart where the
// limit's loop has 6. Telling only once the click has returned would remove that, but a failure
// to tell would then no longer stop the action at the failing point with the points drawn so
// far kept. Keeping a burst's rows as one range rather than a mark a row took a fifth off the
// drawing (53 us with the marks). On the white chart every point drawn is also stored, after
// the read that leaves an unchanged point and its row alone; the limit only stores. In plain
// loops over the same points, reading each point before storing it takes 1.9 times as long as
// storing alone on a white chart, and with the write's tests and reloads the bars come to 3
// times their limit there; the range's upkeep adds about a tenth (measured by leaving it out),
// whether the store is laid out in line or out of the way.
template <bool on_white>
void BM_Bars(benchmark::State& state) {
  BuiltinViews views;
  WhiteChart white(views.chart);
  // Counted once ahead of the loop, so that only the drawing is timed.
  const histogram::RedCounts counts = histogram::CountRedValues(&views.source);
  for (auto _ : state) {
    if (on_white)
      white.give_back(state);
    histogram::DrawBars(counts, &views.chart);
    views.chart.repainted();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * bar_points(counts));
}
BENCHMARK(BM_Bars<false>)->Name("BM_Bars")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bars<true>)->Name("BM_Bars/on_white")->Unit(benchmark::kMicrosecond);

template <FillBars fill, bool on_white = false>
void BM_BarsYardstick(benchmark::State& state) {
  BuiltinViews views;
  WhiteChart white(views.chart);
  const histogram::RedCounts counts = histogram::CountRedValues(&views.source);
  for (auto _ : state) {
    if (on_white)
      white.give_back(state);
    fill(counts, views.chart.Picture.Bitmap);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * bar_points(counts));
}
BENCHMARK(BM_BarsYardstick<limit_fill>)->Name("BM_LimitBars")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarsYardstick<limit_fill, true>)
    ->Name("BM_LimitBars/on_white")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarsYardstick<floor_fill>)->Name("BM_FloorBars")->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs the benchmarks that the BENCHMARK lines registered during static
// initialisation.
BENCHMARK_MAIN();
