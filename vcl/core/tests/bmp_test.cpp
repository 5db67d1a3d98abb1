#include "vcl/core/bmp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "vcl/core/exceptions.h"
#include "vcl/core/little_endian.h"

namespace vcl {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// A 6 x 5 "F", red on blue: not symmetric in either direction, and red and blue sit at opposite
// ends of each stored point, so a flipped row order or swapped channels show.
constexpr const char* f_rows[] = {
    "RRRRR.", "R.....", "RRRR..", "R.....", "R.....",
};
constexpr int f_width = 6;
constexpr int f_height = 5;

Rgb24Image make_f() {
  Rgb24Image image{f_width, f_height, {}};
  for (const char* row : f_rows) {
    for (int x = 0; x < f_width; ++x) {
      const bool red = row[x] == 'R';
      image.bgr.push_back(red ? 0 : 255);  // blue
      image.bgr.push_back(0);              // green
      image.bgr.push_back(red ? 255 : 0);  // red
    }
  }
  return image;
}

// The file as the format lays it out, written out by hand: 6 points of 3 bytes make 18 bytes a
// row, padded to 20; rows stored from the bottom one up.
std::vector<std::uint8_t> f_file(bool top_down) {
  std::vector<std::uint8_t> file = {'B', 'M'};
  append_le(file, 54 + 20 * 5, 4);
  append_le(file, 0, 4);
  append_le(file, 54, 4);
  append_le(file, 40, 4);
  append_le(file, 6, 4);
  append_le(file, top_down ? static_cast<std::uint32_t>(-5) : 5u, 4);
  append_le(file, 1, 2);
  append_le(file, 24, 2);
  append_le(file, 0, 4);
  append_le(file, 20 * 5, 4);
  append_le(file, 3780, 4);
  append_le(file, 3780, 4);
  append_le(file, 0, 4);
  append_le(file, 0, 4);
  for (int stored = 0; stored < f_height; ++stored) {
    const char* row = f_rows[top_down ? stored : f_height - 1 - stored];
    for (int x = 0; x < f_width; ++x) {
      const bool red = row[x] == 'R';
      file.insert(file.end(), {std::uint8_t(red ? 0 : 255), 0, std::uint8_t(red ? 255 : 0)});
    }
    file.insert(file.end(), {0, 0});
  }
  return file;
}

TEST(Bmp, EncodesBottomUpWithPaddedRows) {
  EXPECT_EQ(encode_bmp(make_f()), f_file(false));
}

TEST(Bmp, DecodesBottomUpAndTopDownRows) {
  for (const bool top_down : {false, true}) {
    const Rgb24Image image = decode_bmp(f_file(top_down));
    EXPECT_EQ(image.width, f_width);
    EXPECT_EQ(image.height, f_height);
    EXPECT_EQ(image.bgr, make_f().bgr) << (top_down ? "top-down" : "bottom-up");
  }
}

TEST(Bmp, AcceptsLaterInfoHeadersAndAColourTable) {
  // A V5 header (124 bytes) and a colour table before the points: bfOffBits says where they are.
  std::vector<std::uint8_t> file = f_file(false);
  std::vector<std::uint8_t> pixels(file.begin() + 54, file.end());
  file.resize(54);
  file[14] = 124;
  file.insert(file.end(), 124 - 40 + 16, 0);
  file[10] = static_cast<std::uint8_t>(14 + 124 + 16);
  file.insert(file.end(), pixels.begin(), pixels.end());
  EXPECT_EQ(decode_bmp(file).bgr, make_f().bgr);
}

TEST(Bmp, RefusesWhatItDoesNotRead) {
  struct Case {
    const char* name;
    std::size_t offset;  // where to patch the valid file, or its new size when size_only
    std::uint32_t value;
    std::size_t bytes;
    const char* message;
  };
  const Case cases[] = {
      {"signature", 0, 'X', 1, "no 'BM' signature"},
      {"core header", 14, 12, 4, "info header of 12 bytes is not supported"},
      {"8 bits", 28, 8, 2, "8 bits a point is not supported, only 24"},
      {"32 bits", 28, 32, 2, "32 bits a point is not supported, only 24"},
      {"RLE8", 30, 1, 4, "BI_RLE8 is not supported, only BI_RGB"},
      {"bitfields", 30, 3, 4, "BI_BITFIELDS is not supported, only BI_RGB"},
      {"zero width", 18, 0, 4, "width 0 is not supported"},
      {"negative width", 18, static_cast<std::uint32_t>(-6), 4, "width -6 is not supported"},
      {"zero height", 22, 0, 4, "height 0 is not supported"},
      {"huge width", 18, 0x7FFFFFFF, 4, "runs past the end of the file"},
      {"huge height", 22, 0x7FFFFFFF, 4, "runs past the end of the file"},
      {"offset past end", 10, 100000, 4, "runs past the end of the file"},
      {"offset inside header", 10, 20, 4, "pixel offset 20 lies inside the headers"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> file = f_file(false);
    for (std::size_t i = 0; i < c.bytes; ++i) {
      file[c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
    }
    EXPECT_THAT([&] { decode_bmp(file); }, ThrowsMessage<EInvalidGraphic>(HasSubstr(c.message)))
        << c.name;
  }
}

TEST(Bmp, RefusesFilesCutShortAnywhere) {
  const std::vector<std::uint8_t> file = f_file(false);
  for (std::size_t size = 0; size < file.size(); ++size) {
    EXPECT_THROW(decode_bmp(std::span(file).first(size)), EInvalidGraphic) << size;
  }
}

}  // namespace
}  // namespace vcl
