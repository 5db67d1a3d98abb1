// The Start action on the program's own pictures, checked against counts taken straight from
// the bytes of the committed BMP files rather than through the picture classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "histogram/red_histogram.h"
#include "vcl/core/graphics.h"

namespace histogram {
namespace {

using namespace vcl;

std::vector<std::uint8_t> file_bytes(const std::string& name) {
  std::ifstream in(std::string(RESOURCES_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// What the stored pictures must be: 24-bit BI_RGB, no colour table, bottom-up rows.
struct StoredBmp {
  explicit StoredBmp(const std::string& name) : bytes(file_bytes(name)) {
    EXPECT_EQ(bytes.at(0), 'B');
    EXPECT_EQ(bytes.at(1), 'M');
    EXPECT_EQ(u32(bytes, 2), bytes.size());
    EXPECT_EQ(u32(bytes, 10), 54u) << "no colour table";
    EXPECT_EQ(u32(bytes, 14), 40u);
    EXPECT_EQ(bytes.at(28), 24);
    EXPECT_EQ(u32(bytes, 30), 0u) << "BI_RGB";
    width = static_cast<int>(u32(bytes, 18));
    height = static_cast<int>(u32(bytes, 22));
    EXPECT_GT(height, 0) << "rows stored bottom-up";
  }
  std::uint8_t red(int x, int y) const {
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    return bytes[54 + static_cast<std::size_t>(height - 1 - y) * stride +
                 static_cast<std::size_t>(x) * 3 + 2];
  }
  std::vector<std::uint8_t> bytes;
  int width = 0;
  int height = 0;
};

TEST(BuiltinPictures, ChartOfTheSourcePictureMatchesCountsFromItsBytes) {
  const StoredBmp source_file("source.bmp");
  const StoredBmp chart_file("chart.bmp");
  ASSERT_EQ(source_file.width, 341);
  ASSERT_EQ(source_file.height, 293);
  ASSERT_EQ(chart_file.width, 335);
  ASSERT_EQ(chart_file.height, 580);

  std::array<int, 256> counts{};
  for (int x = 0; x < source_file.width; ++x) {
    for (int y = 0; y < source_file.height; ++y)
      ++counts[source_file.red(x, y)];
  }

  TImage source;
  TImage chart;
  source.Picture->Bitmap->LoadFromBytes(source_file.bytes);
  chart.Picture->Bitmap->LoadFromBytes(chart_file.bytes);
  source.SetBounds(8, 8, 341, 293);
  chart.SetBounds(400, 11, 329, 505);
  DrawRedHistogram(&source, &chart);

  for (int x = 0; x < chart_file.width; ++x) {
    const int top = x < 256 ? std::max(499 - counts[static_cast<std::size_t>(x)], 0) : 580;
    for (int y = 0; y < chart_file.height; ++y) {
      const TColor expected = (y >= top && y <= 499) ? clBlack : clWhite;
      ASSERT_EQ(chart.Picture->Bitmap->Canvas->Pixels[x][y], expected) << x << "," << y;
    }
  }
}

TEST(BuiltinPictures, SourceIsGreyAndChartIsWhite) {
  const StoredBmp chart_file("chart.bmp");
  for (std::size_t i = 54; i < chart_file.bytes.size(); ++i) {
    const std::size_t in_row = (i - 54) % ((335 * 3 + 3) / 4 * 4);
    if (in_row < 335 * 3) {
      ASSERT_EQ(chart_file.bytes[i], 255) << i;
    }
  }

  TBitmap source;
  source.LoadFromBytes(file_bytes("source.bmp"));
  int coloured = 0;
  for (int y = 0; y < source.Height(); ++y) {
    const std::uint8_t* p = source.ScanLine(y);
    for (int x = 0; x < source.Width(); ++x, p += 3) {
      coloured += !(p[0] == p[1] && p[1] == p[2]);
    }
  }
  EXPECT_LT(coloured, source.Width() * source.Height() / 100) << "nearly all points grey";
}

}  // namespace
}  // namespace histogram
