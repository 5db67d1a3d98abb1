#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace generators {

// A PNG file of 8-bit RGBA points, rows from the top. The image data is kept in stored
// (uncompressed) deflate blocks: the icons are small, and the build needs no compression library.
std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace generators
