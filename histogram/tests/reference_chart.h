#pragma once

#include <array>
#include <vector>

#include "histogram/tests/stored_bmp.h"

namespace histogram::reference {

// The chart the Start action must draw for `source` on the white chart picture:
// is_black(x, y) for each point of a width x height chart.
struct ReferenceChart {
  explicit ReferenceChart(const StoredBmp& source, int width = 335, int height = 580);
  bool is_black(int x, int y) const { return y >= top[std::size_t(x)] && y <= 499; }

  std::array<int, 256> counts{};
  std::vector<int> top;  // a column's first black row; past the chart for a column with no bar
  int width;
  int height;
};

}  // namespace histogram::reference
