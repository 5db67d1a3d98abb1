#include "resources/generators/png.h"

#include <cstddef>
#include <stdexcept>
#include <string_view>

#include <zlib.h>

namespace generators {
namespace {

// PNG keeps its numbers big-endian.
void append_be32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void append_chunk(std::vector<std::uint8_t>& png, std::string_view type,
                  std::span<const std::uint8_t> data) {
  append_be32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typed = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  const auto crc = ::crc32(0, png.data() + typed, static_cast<uInt>(png.size() - typed));
  append_be32(png, static_cast<std::uint32_t>(crc));
}

// The rows as a zlib stream at the strongest level: a given zlib makes the same bytes each run.
std::vector<std::uint8_t> zlib_compressed(std::span<const std::uint8_t> data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> z(size);
  if (compress2(z.data(), &size, data.data(), static_cast<uLong>(data.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress the PNG's rows");
  z.resize(size);
  return z;
}

}  // namespace

std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> rgba) {
  const auto row_bytes = static_cast<std::size_t>(width) * 4;
  // Every row starts with its filter type, 0: the points as they are.
  std::vector<std::uint8_t> rows;
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    rows.push_back(0);
    const auto row = rgba.subspan(y * row_bytes, row_bytes);
    rows.insert(rows.end(), row.begin(), row.end());
  }
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // IHDR: width, height, 8 bits a channel, colour type 6 (RGBA), deflate, adaptive filters,
  // not interlaced.
  std::vector<std::uint8_t> header;
  append_be32(header, static_cast<std::uint32_t>(width));
  append_be32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});
  append_chunk(png, "IHDR", header);
  append_chunk(png, "IDAT", zlib_compressed(rows));
  append_chunk(png, "IEND", {});
  return png;
}

}  // namespace generators
