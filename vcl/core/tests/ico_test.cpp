/*
 * Builds icon files in memory, decodes them with decode_ico and compares the resulting RGBA points
 * with the picture they were drawn from. make_dib draws one image at a chosen depth, make_ico puts
 * a directory in front of one or more of them, and single joins the two for the common case.
 * colour_at and masked define the picture for both the drawing and the expected result, so a
 * change to either moves both sides. Damaged files are made by editing the bytes of a good one,
 * which ties those edits to the offsets laid down by the builders.
 */
#include "vcl/core/ico.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "vcl/core/exceptions.h"
#include "vcl/core/little_endian.h"

namespace vcl {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// The colours a test picture is drawn in; a palette image stores their indices.
constexpr std::uint8_t palette[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// A 3 x 2 picture, asymmetric so that flipped rows or swapped channels show: top row red,
// green, blue; bottom row white, red, green. The mask hides the top-right point.
int colour_at(int x, int y) {
  return y == 0 ? x : (x + 3) % 4;
}
bool masked(int x, int y) {
  return x == 2 && y == 0;
}

// An aggregate, so {4} asks for 4 bits with a mask and no alpha. Without an alpha function the
// fourth byte of 32-bit points is zero.
struct Dib {
  unsigned bits;
  bool with_mask = true;
  std::function<std::uint8_t(int x, int y)> alpha = nullptr;  // 32-bit images only
};

// Lays out the header of 40 bytes, a palette for up to 8 bits, the colour rows and then the mask.
std::vector<std::uint8_t> make_dib(const Dib& shape, int width = 3, int height = 2) {
  std::vector<std::uint8_t> dib;
  append_le(dib, 40, 4);
  append_le(dib, std::uint32_t(width), 4);
  // The height in an icon's header counts colour rows and mask rows together, so 2 is stored as 4.
  // It stays doubled when the mask is left out.
  append_le(dib, std::uint32_t(height * 2), 4);
  append_le(dib, 1, 2);
  append_le(dib, shape.bits, 2);
  // These 24 bytes complete the header. Among them, at byte 32, is the number of colours used,
  // where zero means the full palette for the depth.
  for (int i = 0; i < 6; ++i)
    append_le(dib, 0, 4);
  if (shape.bits <= 8) {
    for (unsigned i = 0; i < (1u << shape.bits); ++i) {
      // Entries are stored as blue, green, red and a zero. The four colours repeat to fill 16 or
      // 256 entries.
      const auto& c = palette[i % 4];
      dib.insert(dib.end(), {c[2], c[1], c[0], 0});
    }
  }
  // Rows are padded to a multiple of four bytes: 3 points of 24 bits are 72 bits, (72 + 31) / 32
  // is 3, so the stride is 12.
  const std::size_t stride = (std::size_t(width) * shape.bits + 31) / 32 * 4;
  // Rows are stored from the bottom up, so the white, red, green row comes first.
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(stride);
    for (int x = 0; x < width; ++x) {
      // The remainders repeat the 3 x 2 picture over larger sizes.
      const int index = colour_at(x % 3, y % 2);
      if (shape.bits <= 8) {
        // The leftmost point takes the highest bits of its byte. At 4 bits, x = 0 shifts by 4 and
        // x = 1 by 0; at 8 bits the shift is always 0.
        const unsigned shift = 8 - shape.bits * (1 + unsigned(x) % (8 / shape.bits));
        row[std::size_t(x) * shape.bits / 8] |= static_cast<std::uint8_t>(index << shift);
      } else {
        // As many of blue, green, red and alpha as a point of 16, 24 or 32 bits holds.
        const std::uint8_t bgra[] = {palette[index][2], palette[index][1], palette[index][0],
                                     shape.alpha ? shape.alpha(x, y) : std::uint8_t{0}};
        const std::size_t point_bytes = std::min<std::size_t>(shape.bits / 8, 4);
        std::copy_n(bgra, point_bytes, row.begin() + std::ptrdiff_t(std::size_t(x) * point_bytes));
      }
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  if (shape.with_mask) {
    const std::size_t mask_stride = (std::size_t(width) + 31) / 32 * 4;
    // The mask is bottom-up too, one bit a point, and a set bit hides the point: x = 2 sets 0x20.
    for (int y = height - 1; y >= 0; --y) {
      std::vector<std::uint8_t> row(mask_stride);
      for (int x = 0; x < width; ++x) {
        if (masked(x % 3, y % 2))
          row[std::size_t(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
      dib.insert(dib.end(), row.begin(), row.end());
    }
  }
  return dib;
}

// sizes must have an entry for each image. It fills only the directory, so it can differ from what
// an image's own header says.
std::vector<std::uint8_t> make_ico(const std::vector<std::vector<std::uint8_t>>& images,
                                   const std::vector<std::pair<int, int>>& sizes) {
  std::vector<std::uint8_t> file;
  append_le(file, 0, 2);
  append_le(file, 1, 2);
  append_le(file, images.size(), 2);
  // The images start after 6 bytes of header and 16 per directory entry, so a single image begins
  // at byte 22. Tests that edit an image inside a file rely on this.
  std::size_t offset = 6 + 16 * images.size();
  for (std::size_t i = 0; i < images.size(); ++i) {
    file.insert(file.end(), {std::uint8_t(sizes[i].first), std::uint8_t(sizes[i].second), 0, 0});
    append_le(file, 1, 2);
    append_le(file, 0, 2);
    append_le(file, images[i].size(), 4);
    append_le(file, offset, 4);
    offset += images[i].size();
  }
  for (const auto& image : images)
    file.insert(file.end(), image.begin(), image.end());
  return file;
}

std::vector<std::uint8_t> single(const Dib& shape) {
  return make_ico({make_dib(shape)}, {{3, 2}});
}

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
// Rows of the decoded image run from the top down without padding: with width 3, point (2, 1)
// starts at (1 * 3 + 2) * 4 = 20. Nothing checks the range, so the size must be verified first.
Rgba point(const Rgba32Image& image, int x, int y) {
  const std::uint8_t* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(Ico, EveryAcceptedDepthGivesTheSamePoints) {
  const struct {
    const char* name;
    Dib shape;
  } cases[] = {
      {"1 bit", {1}},  // indices 2 and 3 fold onto 0 and 1 in a 2-colour palette
      {"4 bits", {4}}, {"8 bits", {8}}, {"24 bits", {24}}, {"32 bits, mask only", {32}},
  };
  for (const auto& c : cases) {
    const Rgba32Image image = decode_ico(single(c.shape));
    ASSERT_EQ(image.width, 3) << c.name;
    ASSERT_EQ(image.height, 2) << c.name;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) {
        const int index = colour_at(x, y) % (c.shape.bits == 1 ? 2 : 4);
        const auto& rgb = palette[index];
        // A hidden point keeps its colour and only its alpha becomes 0.
        const Rgba want{rgb[0], rgb[1], rgb[2], std::uint8_t(masked(x, y) ? 0 : 255)};
        EXPECT_EQ(point(image, x, y), want) << c.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(Ico, AlphaOfA32BitImageOverridesItsMask) {
  // The alpha differs from point to point, 200 at (2, 0) and 1 at (0, 1), so flipped rows would
  // show.
  const Rgba32Image image =
      decode_ico(single({32, true, [](int x, int y) { return std::uint8_t(x * 100 + y); }}));
  EXPECT_EQ(point(image, 2, 0).a, 200) << "the mask hides this point, the alpha does not";
  EXPECT_EQ(point(image, 0, 1).a, 1);
}

TEST(Ico, A32BitImageWithoutMaskOrAlphaIsOpaque) {
  // All alpha bytes are zero here. Taken literally they would make the whole icon invisible, so
  // the decoder has to treat them as absent.
  const Rgba32Image image = decode_ico(single({32, false}));
  for (int x = 0; x < 3; ++x)
    EXPECT_EQ(point(image, x, 0).a, 255);
}

TEST(Ico, TheLargestImageOfMostColoursIsChosen) {
  // The small image stands first, so a decoder that simply took the first entry would return 2 x
  // 2.
  const auto file = make_ico({make_dib({4}, 2, 2), make_dib({24}, 5, 4), make_dib({8}, 5, 4)},
                             {{2, 2}, {5, 4}, {5, 4}});
  // The directory's bit counts are zero here, as many writers leave them, so of equal sizes
  // the first is kept.
  const Rgba32Image image = decode_ico(file);
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 4);
}

TEST(Ico, DamagedOrUnsupportedFilesAreRefusedWithTheReason) {
  auto truncated = single({4});
  // The directory still gives the full length, so the image now ends 20 bytes beyond the file.
  truncated.resize(truncated.size() - 20);
  // A palette of 3 colours, where the picture uses index 3 as well.
  auto short_palette = make_dib({4});
  // Byte 32 is the low byte of the colour count. Removing the last 13 of the 16 entries keeps the
  // pixel rows directly behind the shortened palette, and the white point at the bottom left then
  // asks for index 3.
  short_palette[32] = 3;
  short_palette.erase(short_palette.begin() + 40 + 3 * 4, short_palette.begin() + 40 + 16 * 4);
  const auto out_of_palette = make_ico({short_palette}, {{3, 2}});
  auto png = single({4});
  const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  // Overwrites the start of the image at byte 22 and leaves the directory intact, so the format
  // has to be recognised from the image data.
  std::copy(std::begin(signature), std::end(signature), png.begin() + 22);
  auto cursor = single({4});
  // Byte 2 is the low byte of the file type, 1 for icons and 2 for cursors.
  cursor[2] = 2;
  auto directory_cut = single({4});
  // Twelve bytes hold the header and only 6 of the 16 bytes of the entry it announces.
  directory_cut.resize(12);

  const struct {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* message;
  } cases[] = {
      {"empty", {}, "not an icon file"},
      {"a cursor", cursor, "not an icon file"},
      {"no images", make_ico({}, {}), "holds no image"},
      {"directory cut", directory_cut, "directory is cut short"},
      {"image past the end", truncated, "past the end"},
      {"16 bits", single({16}), "16 bits a point is not supported"},
      {"colour outside the palette", out_of_palette, "names colour 3 of 3"},
      {"PNG", png, "PNG images are not supported"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { decode_ico(c.file); }, ThrowsMessage<EInvalidGraphic>(HasSubstr(c.message)))
        << c.name;
  }
}

TEST(Ico, TheProgramIconIs32By32WithATransparentBackground) {
  std::ifstream in(std::string(RESOURCES_DIR) + "/mainicon.ico", std::ios::binary);
  // If the file cannot be opened the vector is empty, and decode_ico refuses it as in the "empty"
  // case above.
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  const Rgba32Image image = decode_ico(file);
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 32);
  int transparent = 0;
  // Starts at 3 and steps by 4 to visit only the alpha bytes. The count must be neither 0 nor all
  // 1024 points.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    transparent += image.rgba[i] == 0;
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, 32 * 32);
}

}  // namespace
}  // namespace vcl
