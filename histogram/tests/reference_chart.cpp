/*
 * Tallies red values and derives from each count the row where its bar starts.
 */
#include "histogram/tests/reference_chart.h"

#include <algorithm>

namespace histogram::reference {

ReferenceChart::ReferenceChart(const StoredBmp& source, int width, int height)
    : top(std::size_t(width), height), width(width), height(height) {
  for (int x = 0; x < source.width; ++x) {
    for (int y = 0; y < source.height; ++y)
      ++counts[source.red(x, y)];
  }
  // Count 0 gives 499, still one black row; 600 is capped at 0.
  for (std::size_t v = 0; v < counts.size() && v < top.size(); ++v)
    top[v] = std::max(499 - counts[v], 0);
}

}  // namespace histogram::reference
