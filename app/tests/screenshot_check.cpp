// Checks a region of a screenshot (a binary PPM, as ImageMagick writes it) against what a
// picture view of the main window must show:
//   screenshot_check <resources> <screenshot.ppm> <source|white|chart> <left> <top>
// checks the 341 x 293 source picture, or the 329 x 505 chart view before or after Start, with
// its top-left point at left, top. Exits 0 when every point matches, 1 with the first
// mismatch, 2 on bad input.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "histogram/tests/reference_chart.h"

namespace {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
  }
};

bool read_ppm(const std::string& path, Screenshot& shot) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int max_value = 0;
  if (!(in >> magic >> shot.width >> shot.height >> max_value) || magic != "P6" ||
      max_value != 255 || shot.width <= 0 || shot.height <= 0) {
    return false;
  }
  in.get();  // the one whitespace byte before the points
  shot.rgb.resize(std::size_t(shot.width) * std::size_t(shot.height) * 3);
  in.read(reinterpret_cast<char*>(shot.rgb.data()), std::streamsize(shot.rgb.size()));
  return bool(in);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: screenshot_check <resources> <screenshot.ppm> <source|white|chart> "
                 "<left> <top>\n";
    return 2;
  }
  const std::string resources = argv[1];
  const std::string mode = argv[3];
  const int left = std::stoi(argv[4]);
  const int top = std::stoi(argv[5]);
  Screenshot shot;
  if (!read_ppm(argv[2], shot)) {
    std::cerr << argv[2] << " is not a binary PPM with 8 bits a channel\n";
    return 2;
  }

  const histogram::reference::StoredBmp source(resources + "/source.bmp");
  const histogram::reference::ReferenceChart chart(source);
  const bool is_source = mode == "source";
  const int width = is_source ? 341 : 329;
  const int height = is_source ? 293 : 505;
  if (left < 0 || top < 0 || left + width > shot.width || top + height > shot.height) {
    std::cerr << "the view lies outside the " << shot.width << " x " << shot.height
              << " screenshot\n";
    return 1;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t want = 0xFFFFFF;
      if (is_source)
        want = source.rgb(x, y);
      else if (mode == "chart" && chart.is_black(x, y))
        want = 0;
      const std::uint32_t found = shot.at(left + x, top + y);
      if (found != want) {
        std::fprintf(stderr, "%s: point %d,%d of the view is %06x, not %06x\n", mode.c_str(), x, y,
                     found, want);
        return 1;
      }
    }
  }
  return 0;
}
