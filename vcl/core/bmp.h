#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vcl {

// Points of a 24-bit picture: rows top-down, each `width * 3` bytes of blue, green, red.
struct Rgb24Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;
};

// Reads a BMP file's bytes. Only 24-bit BI_RGB pictures are accepted, with rows bottom-up or
// top-down; anything else raises EInvalidGraphic naming what is unsupported.
Rgb24Image decode_bmp(std::span<const std::uint8_t> file);

// Writes a 24-bit BI_RGB BMP file with bottom-up rows and no colour table.
std::vector<std::uint8_t> encode_bmp(const Rgb24Image& image);

}  // namespace vcl
