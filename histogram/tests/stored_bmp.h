#pragma once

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

}  // namespace histogram::reference
