#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace histogram::reference {

// The committed pictures read straight from their BMP bytes, not through the picture classes,
// so that what the program shows can be checked against an independent computation.
struct StoredBmp {
  explicit StoredBmp(const std::string& path);
  // The point's colour as 0xRRGGBB.
  std::uint32_t rgb(int x, int y) const;
  std::uint8_t red(int x, int y) const { return static_cast<std::uint8_t>(rgb(x, y) >> 16); }

  std::vector<std::uint8_t> bytes;
  int width = 0;
  int height = 0;
};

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
