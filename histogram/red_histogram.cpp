#include "red_histogram.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "vcl/core/graphics.h"

namespace histogram {

using namespace vcl;

// Each point goes through the view, picture, bitmap and canvas afresh, as the platform's code
// does; those are members inside one another, so the way to a point follows no pointer and the
// compiler sees through it (bitmap_points.h).

RedCounts CountRedValues(TImage* Image1) {
  // Reading changes nothing, so the scan goes in memory order. Neighbouring points often share
  // a value, so eight tables taken in turn keep each count from waiting for the one before;
  // padding keeps two counters of one value from sharing a 4 KiB offset.
  constexpr std::size_t tables = 8;
  constexpr std::size_t stride = 256 + 16;
  std::array<std::int32_t, tables * stride> partial{};
  const auto count = [&](std::size_t table, int x, int y) {
    const TColor color = Image1->Picture->Bitmap->Canvas->Pixels[x][y];
    // Only a read off the picture gives clInvalid; its low byte would count it under 255.
    if (color != clInvalid)
      ++partial[table * stride + GetRValue(color)];
  };
  for (int y = 0; y < Image1->Height; ++y) {
    int x = 0;
    for (; x + int(tables) <= Image1->Width; x += int(tables)) {
      [&]<std::size_t... table>(std::index_sequence<table...>) {
        (count(table, x + int(table), y), ...);
      }(std::make_index_sequence<tables>{});
    }
    for (; x < Image1->Width; ++x)
      count(0, x, y);
  }
  RedCounts counts{};
  for (std::size_t table = 0; table < tables; ++table) {
    for (std::size_t v = 0; v < counts.size(); ++v)
      counts[v] += partial[table * stride + v];
  }
  return counts;
}

void DrawBars(const RedCounts& counts, TImage* Image2) {
  for (int v = 255; v >= 0; --v) {
    const int top = std::max(base_row - counts[static_cast<std::size_t>(v)], 0);
    for (int y = base_row; y >= top; --y) {
      Image2->Picture->Bitmap->Canvas->Pixels[v][y] = clBlack;
    }
  }
}

void DrawRedHistogram(TImage* Image1, TImage* Image2) {
  DrawBars(CountRedValues(Image1), Image2);
}

}  // namespace histogram
