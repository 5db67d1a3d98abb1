#pragma once

// The limits the Start action is measured against: plain loops over the pictures' rows that
// count and fill the same bars directly in memory.
#include <algorithm>
#include <array>
#include <cstring>

#include "histogram/red_histogram.h"
#include "vcl/core/bitmap.h"

namespace histogram::limit {

// The counting limit in column order, the order of the platform's own loop: every point
// lies a whole row away from the one before it.
inline RedCounts count_in_column_order(const vcl::TBitmap& source) {
  RedCounts counts{};
  for (int x = 0; x < source.Width(); ++x) {
    for (int y = 0; y < source.Height(); ++y)
      ++counts[source.ScanLine(y)[x * 3 + 2]];
  }
  return counts;
}

// The counting limit: memory order, and four tables taken in turn so that runs of one value
// do not wait on each other's stores.
inline RedCounts count_in_memory_order(const vcl::TBitmap& source) {
  std::array<RedCounts, 4> partial{};
  for (int y = 0; y < source.Height(); ++y) {
    const std::uint8_t* row = source.ScanLine(y);
    for (int x = 0; x < source.Width(); ++x)
      ++partial[static_cast<std::size_t>(x) % 4][row[x * 3 + 2]];
  }
  RedCounts counts{};
  for (const auto& table : partial) {
    for (std::size_t v = 0; v < counts.size(); ++v)
      counts[v] += table[v];
  }
  return counts;
}

// The drawing limit: the same bars written straight into the rows.
inline void fill_bars(const RedCounts& counts, vcl::TBitmap& chart) {
  for (int v = 255; v >= 0; --v) {
    const int top = std::max(base_row - counts[static_cast<std::size_t>(v)], 0);
    for (int y = base_row; y >= top; --y)
      std::memset(chart.ScanLine(y) + v * 3, 0, 3);
  }
}

}  // namespace histogram::limit
