#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

// Points with transparency: rows top-down, each `width * 4` bytes of red, green, blue, alpha.
struct Rgba32Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Reads an icon file's bytes and returns its largest image, of the most colours among those of
// that size. Images stored as device-independent bitmaps of 1, 4, 8, 24 or 32 bits a point are
// accepted; anything else raises EInvalidGraphic naming what is unsupported.
Rgba32Image decode_ico(std::span<const std::uint8_t> file);

}  // namespace vcl
