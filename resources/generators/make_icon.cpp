// Writes the main icon: 32 x 32 points in 16 colours, a small bar chart on a white card.
// Run as `make_icon OUT.ico`.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <vector>

#include "vcl/core/files.h"
#include "vcl/core/little_endian.h"

namespace {

// The standard 16-colour palette; the picture uses black, grey, white and blue.
constexpr std::uint8_t palette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
constexpr int black = 0, grey = 8, silver = 7, white = 15, navy = 4, blue = 12;
constexpr int size = 32;
constexpr int transparent = -1;

// The index of point (x, y), y from the top, or `transparent`.
int point(int x, int y) {
  if (x < 2 || x > 29 || y < 2 || y > 29)
    return transparent;
  if (x == 2 || x == 29 || y == 2 || y == 29)
    return grey;  // the card's edge
  if (x == 28 || y == 28)
    return silver;  // its shade
  constexpr int heights[] = {6, 11, 17, 22, 14, 8};
  const int bar = (x - 5) / 4;
  const int in_bar = (x - 5) % 4;
  if (x >= 5 && bar < 6 && in_bar < 3 && y <= 25 && y > 25 - heights[bar]) {
    return in_bar == 0 ? blue : navy;  // lit on the left
  }
  if (y == 26 && x >= 4 && x <= 27)
    return black;  // the base line
  return white;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.ico\n", argv[0]);
    return 2;
  }
  std::vector<std::uint8_t> ico;
  // ICONDIR: reserved, type 1 (icon), one image.
  vcl::append_le(ico, 0, 2);
  vcl::append_le(ico, 1, 2);
  vcl::append_le(ico, 1, 2);
  // ICONDIRENTRY: width, height, colour count, reserved, planes, bits, size, offset.
  const std::uint32_t image_size = 40 + 64 + 512 + 128;
  ico.insert(ico.end(), {size, size, 16, 0});
  vcl::append_le(ico, 1, 2);
  vcl::append_le(ico, 4, 2);
  vcl::append_le(ico, image_size, 4);
  vcl::append_le(ico, 22, 4);
  // BITMAPINFOHEADER: the height counts the colour image and the mask together.
  vcl::append_le(ico, 40, 4);
  vcl::append_le(ico, size, 4);
  vcl::append_le(ico, size * 2, 4);
  vcl::append_le(ico, 1, 2);
  vcl::append_le(ico, 4, 2);
  vcl::append_le(ico, 0, 4);
  vcl::append_le(ico, 512 + 128, 4);
  vcl::append_le(ico, 0, 16);
  for (const auto& c : palette)
    ico.insert(ico.end(), {c[2], c[1], c[0], 0});
  // The colour image: rows bottom-up, two points a byte, the left one in the high nibble.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; x += 2) {
      const int left = point(x, y), right = point(x + 1, y);
      ico.push_back(
          static_cast<std::uint8_t>(((left < 0 ? 0 : left) << 4) | (right < 0 ? 0 : right)));
    }
  }
  // The mask: rows bottom-up, a set bit keeps what is behind the icon.
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; x += 8) {
      std::uint8_t bits = 0;
      for (int k = 0; k < 8; ++k) {
        if (point(x + k, y) == transparent)
          bits |= static_cast<std::uint8_t>(0x80 >> k);
      }
      ico.push_back(bits);
    }
  }
  try {
    vcl::write_file(argv[1], ico);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
