#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vcl/core/screen_rows.h"

namespace vcl {
namespace {

// A row of `count` points, no two alike and their channels apart.
std::vector<std::uint8_t> bgr_row(int count) {
  std::vector<std::uint8_t> row;
  for (int x = 0; x < count; ++x) {
    row.push_back(std::uint8_t(10 + 23 * x));
    row.push_back(std::uint8_t(200 - 31 * x));
    row.push_back(std::uint8_t(90 + 7 * x));
  }
  return row;
}

constexpr std::uint8_t untouched = 0xA5;

// Every width up to two words of points and more, since points go four at a time and a row's
// last few one by one; the byte after the row is never written.
TEST(ScreenRows, EveryWidthConvertsEveryPointAndNothingBeyondTheRow) {
  for (int count = 0; count <= 13; ++count) {
    const std::vector<std::uint8_t> from = bgr_row(count);
    std::vector<std::uint8_t> xrgb(std::size_t(count) * 4 + 1, untouched);
    std::vector<std::uint8_t> rgba(std::size_t(count) * 4 + 1, untouched);
    EXPECT_EQ(bgr_to_xrgb32(from.data(), xrgb.data(), count), (ColumnSpan{0, count}));
    EXPECT_EQ(bgr_to_rgba(from.data(), rgba.data(), count), (ColumnSpan{0, count}));
    for (int x = 0; x < count; ++x) {
      const std::uint8_t* p = from.data() + x * 3;
      std::uint32_t word;
      std::memcpy(&word, xrgb.data() + x * 4, sizeof word);
      EXPECT_EQ(word, 0xff00'0000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0])
          << count << " points, point " << x;
      const std::uint8_t* q = rgba.data() + x * 4;
      EXPECT_EQ((std::vector<std::uint8_t>(q, q + 4)),
                (std::vector<std::uint8_t>{p[2], p[1], p[0], 0xFF}))
          << count << " points, point " << x;
    }
    EXPECT_EQ(xrgb.back(), untouched) << count << " points";
    EXPECT_EQ(rgba.back(), untouched) << count << " points";
  }
}

// The copy in the bitmap's own format takes only the bytes that differ, and tells the points
// they belong to.
TEST(ScreenRows, TheBitmapsOwnFormatCopiesOnlyThePointsThatDiffer) {
  constexpr int count = 11;  // more than a word at each end
  const struct {
    const char* what;
    std::vector<int> changed_bytes;
    ColumnSpan columns;
  } cases[] = {
      {"nothing", {}, {}},
      {"the first byte", {0}, {0, 1}},
      {"the last byte", {count * 3 - 1}, {count - 1, count}},
      {"a middle point's green", {5 * 3 + 1}, {5, 6}},
      {"two points apart", {2 * 3, 8 * 3 + 2}, {2, 9}},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint8_t> from = bgr_row(count);
    std::vector<std::uint8_t> copy = from;
    copy.push_back(untouched);
    for (int byte : c.changed_bytes)
      copy[std::size_t(byte)] ^= 0xFF;
    EXPECT_EQ(copy_changed_bgr(from.data(), copy.data(), count), c.columns) << c.what;
    EXPECT_TRUE(std::equal(from.begin(), from.end(), copy.begin())) << c.what;
    EXPECT_EQ(copy.back(), untouched) << c.what;
  }
}

}  // namespace
}  // namespace vcl
