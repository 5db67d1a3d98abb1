// Writes the program's icon from one design, a small bar chart on a white card:
//   make_icon OUT.ico         the main icon, 32 x 32 points in 16 colours
//   make_icon OUT.png SIZE    SIZE x SIZE points in full colour, for the desktop's icon theme
//   make_icon OUT.svg         the scalable icon
//   make_icon OUT.bmp         the Windows installer's picture beside its welcome and finish
//                             pages: the icon large on the design's navy, 164 x 314 points
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "resources/generators/png.h"
#include "vcl/core/bmp.h"
#include "vcl/core/files.h"
#include "vcl/core/little_endian.h"

namespace {

// The standard 16-colour palette; the picture uses black, grey, white and blue.
constexpr std::uint8_t palette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
constexpr int black = 0, grey = 8, silver = 7, white = 15, navy = 4, blue = 12;
constexpr int grid = 32;
constexpr int transparent = -1;

// The design on a 32-unit grid, painted in order, each rectangle over the ones before it.
struct Rectangle {
  int left, top, width, height, colour;
};
constexpr int bar_heights[] = {6, 11, 17, 22, 14, 8};
const std::vector<Rectangle> design = [] {
  std::vector<Rectangle> d = {
      {2, 2, 28, 28, grey},    // the card's edge
      {3, 3, 26, 26, silver},  // its shade, right and bottom
      {3, 3, 25, 25, white},   // the card
      {4, 26, 24, 1, black},   // the base line
  };
  for (int bar = 0; bar < 6; ++bar) {
    const int left = 5 + 4 * bar, h = bar_heights[bar];
    d.push_back({left, 26 - h, 1, h, blue});  // lit on the left
    d.push_back({left + 1, 26 - h, 2, h, navy});
  }
  return d;
}();

// The colour at (x, y) on the grid, y from the top, or `transparent`.
int colour_at(double x, double y) {
  int colour = transparent;
  for (const Rectangle& r : design) {
    if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height)
      colour = r.colour;
  }
  return colour;
}

// The palette index of grid point (x, y): the colour at its middle.
int point(int x, int y) {
  return colour_at(x + 0.5, y + 0.5);
}

std::vector<std::uint8_t> make_ico() {
  std::vector<std::uint8_t> ico;
  // ICONDIR: reserved, type 1 (icon), one image.
  vcl::append_le(ico, 0, 2);
  vcl::append_le(ico, 1, 2);
  vcl::append_le(ico, 1, 2);
  // ICONDIRENTRY: width, height, colour count, reserved, planes, bits, size, offset.
  const std::uint32_t image_size = 40 + 64 + 512 + 128;
  ico.insert(ico.end(), {grid, grid, 16, 0});
  vcl::append_le(ico, 1, 2);
  vcl::append_le(ico, 4, 2);
  vcl::append_le(ico, image_size, 4);
  vcl::append_le(ico, 22, 4);
  // BITMAPINFOHEADER: the height counts the colour image and the mask together.
  vcl::append_le(ico, 40, 4);
  vcl::append_le(ico, grid, 4);
  vcl::append_le(ico, grid * 2, 4);
  vcl::append_le(ico, 1, 2);
  vcl::append_le(ico, 4, 2);
  vcl::append_le(ico, 0, 4);
  vcl::append_le(ico, 512 + 128, 4);
  vcl::append_le(ico, 0, 16);
  for (const auto& c : palette)
    ico.insert(ico.end(), {c[2], c[1], c[0], 0});
  // The colour image: rows bottom-up, two points a byte, the left one in the high nibble.
  for (int y = grid - 1; y >= 0; --y) {
    for (int x = 0; x < grid; x += 2) {
      const int left = point(x, y), right = point(x + 1, y);
      ico.push_back(
          static_cast<std::uint8_t>(((left < 0 ? 0 : left) << 4) | (right < 0 ? 0 : right)));
    }
  }
  // The mask: rows bottom-up, a set bit keeps what is behind the icon.
  for (int y = grid - 1; y >= 0; --y) {
    for (int x = 0; x < grid; x += 8) {
      std::uint8_t bits = 0;
      for (int k = 0; k < 8; ++k) {
        if (point(x + k, y) == transparent)
          bits |= static_cast<std::uint8_t>(0x80 >> k);
      }
      ico.push_back(bits);
    }
  }
  return ico;
}

// The design drawn SIZE x SIZE points, as 8-bit RGBA rows from the top. Each point is the mean
// of 8 x 8 samples of the design, so edges that fall between points are shaded rather than
// jagged. Colours are averaged weighted by their cover (premultiplied).
std::vector<std::uint8_t> render(int size) {
  constexpr int samples = 8;
  const double unit = double(grid) / size / samples;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int sum[3] = {0, 0, 0}, covered = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const int c =
              colour_at(((x * samples) + sx + 0.5) * unit, ((y * samples) + sy + 0.5) * unit);
          if (c == transparent)
            continue;
          ++covered;
          for (int k = 0; k < 3; ++k)
            sum[k] += palette[c][k];
        }
      }
      for (int k = 0; k < 3; ++k)
        rgba.push_back(static_cast<std::uint8_t>(covered ? (sum[k] + covered / 2) / covered : 0));
      rgba.push_back(
          static_cast<std::uint8_t>((covered * 255 + samples * samples / 2) / (samples * samples)));
    }
  }
  return rgba;
}

std::vector<std::uint8_t> make_png(int size) {
  return generators::encode_png(size, size, render(size));
}

// The installer's pages are 164 x 314 beside their text; the icon sits in the upper part, the
// rest stays the design's navy.
std::vector<std::uint8_t> make_installer_picture() {
  constexpr int width = 164, height = 314, icon = 128, left = (width - icon) / 2, top = 48;
  const auto background = palette[navy];
  vcl::Rgb24Image picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.bgr.insert(picture.bgr.end(), {background[2], background[1], background[0]});
  }
  const std::vector<std::uint8_t> rgba = render(icon);
  for (int y = 0; y < icon; ++y) {
    for (int x = 0; x < icon; ++x) {
      const std::uint8_t* from = &rgba[static_cast<std::size_t>(y * icon + x) * 4];
      std::uint8_t* to = &picture.bgr[static_cast<std::size_t>((top + y) * width + left + x) * 3];
      for (int k = 0; k < 3; ++k) {
        const int over = from[k] * from[3] + background[k] * (255 - from[3]);
        to[2 - k] = static_cast<std::uint8_t>((over + 127) / 255);
      }
    }
  }
  return vcl::encode_bmp(picture);
}

std::vector<std::uint8_t> make_svg() {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
      "viewBox=\"0 0 32 32\">\n";
  for (const Rectangle& r : design) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%02x%02x%02x\"/>\n",
                  r.left, r.top, r.width, r.height, palette[r.colour][0], palette[r.colour][1],
                  palette[r.colour][2]);
    svg += line;
  }
  svg += "</svg>\n";
  return {svg.begin(), svg.end()};
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view out = argc > 1 ? argv[1] : "";
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  std::vector<std::uint8_t> file;
  if (argc == 2 && ends_with(out, ".ico")) {
    file = make_ico();
  } else if (argc == 2 && ends_with(out, ".svg")) {
    file = make_svg();
  } else if (argc == 2 && ends_with(out, ".bmp")) {
    file = make_installer_picture();
  } else if (argc == 3 && ends_with(out, ".png") && size > 0 && size <= 1024) {
    file = make_png(size);
  } else {
    std::fprintf(stderr, "usage: %s OUT.ico | OUT.svg | OUT.bmp | OUT.png SIZE (1 to 1024)\n",
                 argv[0]);
    return 2;
  }
  try {
    vcl::write_file(argv[1], file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
