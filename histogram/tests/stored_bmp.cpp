#include "histogram/tests/stored_bmp.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace histogram::reference {
namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
         (std::uint32_t(b.at(at + 3)) << 24);
}

}  // namespace

// The committed pictures are 24-bit BI_RGB with no colour table and bottom-up rows, so the
// points start right after the 54 header bytes.
StoredBmp::StoredBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot read " + path);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  width = static_cast<int>(u32(bytes, 18));
  height = static_cast<int>(u32(bytes, 22));
}

std::uint32_t StoredBmp::rgb(int x, int y) const {
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t at =
      54 + static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3;
  return std::uint32_t(bytes.at(at + 2)) << 16 | std::uint32_t(bytes.at(at + 1)) << 8 |
         bytes.at(at);
}

}  // namespace histogram::reference
