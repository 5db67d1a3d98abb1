#include "red_histogram.h"

#include <algorithm>

#include "vcl/core/graphics.h"

namespace histogram {

using namespace vcl;

// Each point goes through the view, picture, bitmap and canvas afresh, as the platform's code
// does; those accessors are inline and cost a few loads each.

RedCounts CountRedValues(TImage* Image1) {
  // A table of its own rather than the caller's: the compiler then knows that counting writes
  // nothing the next point's reads depend on.
  RedCounts counts{};
  for (int x = 0; x < Image1->Width; ++x) {
    for (int y = 0; y < Image1->Height; ++y) {
      const TColor color = Image1->Picture->Bitmap->Canvas->Pixels[x][y];
      // Only a read off the picture gives clInvalid; its low byte would count it under 255.
      if (color != clInvalid)
        ++counts[GetRValue(color)];
    }
  }
  RedCounts result = counts;
  return result;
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
