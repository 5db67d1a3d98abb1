#include "red_histogram.h"

#include <algorithm>

#include "vcl/core/graphics.h"

namespace histogram {

using namespace vcl;

// Each point goes through the view, picture, bitmap and canvas afresh, as the platform's code
// does. Those are members inside one another, down to the canvas's pixel grid that holds the
// points, so the way from the view to a point is a fixed offset and follows no pointer. The
// points are stored as channels of a type of their own, not as characters, so a point's
// stores cannot change the size or the pending flag as far as the compiler knows; a loop of
// reads keeps them all in registers.

RedCounts CountRedValues(TImage* Image1) {
  // Reading a point changes nothing, so the scan goes row by row, in the order the points lie
  // in memory. Neighbouring points often share a value (the dark background), and counting
  // them all in one table would make each count wait for the one before it; four tables,
  // taken in turn along a row, count independently and are added up at the end. The tables
  // are the function's own, so the compiler knows a count cannot change the picture's size and
  // keeps the size in registers. Their counters are 32 bits, like the counts: the four tables
  // then lie within 4 KiB, and no two counts of one value are a multiple of 4 KiB apart, which
  // the processor would take for one address and make the second wait for the first.
  std::array<std::array<std::int32_t, 256>, 4> partial{};
  for (int y = 0; y < Image1->Height; ++y) {
    for (int x = 0; x < Image1->Width; ++x) {
      const TColor color = Image1->Picture->Bitmap->Canvas->Pixels[x][y];
      // Only a read off the picture gives clInvalid; its low byte would count it under 255.
      if (color != clInvalid)
        ++partial[static_cast<std::size_t>(x) % partial.size()][GetRValue(color)];
    }
  }
  RedCounts counts{};
  for (const auto& table : partial) {
    for (std::size_t v = 0; v < counts.size(); ++v)
      counts[v] += table[v];
  }
  return counts;
}

// The first write after the chart's change was taken tells of the new change, a call out of
// line; the rest of the burst find their point among the rows a write may change quietly, one
// bound test that stands for the pending flag too. That call may resize the bitmap, and any
// write may make it, so the size and the point pointer are read afresh for every point: plain
// loads at a fixed offset from the view.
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
