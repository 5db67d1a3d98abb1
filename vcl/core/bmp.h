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

// The size of the BMP file of a picture of width x height points, counted in 64 bits. The
// format's sizes are 32-bit, so no picture whose file would be larger than
// `bmp_max_file_size` can be stored.
std::uint64_t bmp_file_size(std::uint64_t width, std::uint64_t height);
constexpr std::uint64_t bmp_max_file_size = UINT32_MAX;

// Reads a BMP file's bytes. Only 24-bit BI_RGB pictures are accepted, with rows bottom-up or
// top-down; anything else raises EInvalidGraphic naming what is unsupported.
Rgb24Image decode_bmp(std::span<const std::uint8_t> file);

// Writes a 24-bit BI_RGB BMP file with bottom-up rows and no colour table.
std::vector<std::uint8_t> encode_bmp(const Rgb24Image& image);

}  // namespace vcl
