#include "red_histogram.h"

#include <algorithm>
#include <cstddef>

#include "vcl/core/graphics.h"

namespace histogram {

using namespace vcl;

// Each point goes through the view, picture, bitmap and canvas afresh; those are members inside
// one another, so the way to a point follows no pointer and the compiler keeps it out of the
// loops (bitmap_points.h).

RedCounts CountRedValues(TImage* Image1) {
  // Points one above the other often share a value, so each of four neighbouring rows counts
  // into a table of its own: an increment then need not wait for the one just before it to
  // the same counter. The column is still read from its top row to its bottom one, four rows
  // a step.
  constexpr int tables = 4;
  std::array<RedCounts, tables> counts_by_row{};
  for (int x = 0; x < Image1->Width; ++x) {
    for (int y = 0; y < Image1->Height; y += tables) {
      for (int row = 0; row < tables && y + row < Image1->Height; ++row) {
        const TColor color = Image1->Picture->Bitmap->Canvas->Pixels[x][y + row];
        // Only a read off the picture gives clInvalid; its low byte would count it under 255.
        if (color != clInvalid)
          ++counts_by_row[std::size_t(row)][GetRValue(color)];
      }
    }
  }
  RedCounts counts{};
  for (const RedCounts& table : counts_by_row) {
    for (std::size_t v = 0; v < counts.size(); ++v)
      counts[v] += table[v];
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
