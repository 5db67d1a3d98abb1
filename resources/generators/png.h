#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace generators {

// A PNG file of 8-bit RGBA points, rows from the top, compressed by zlib. Only the build's icon
// generator writes PNGs, so the program itself links no compression library.
std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace generators
