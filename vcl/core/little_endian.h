#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl {

// Every multi-byte number in the stored formats (BMP, icons, form streams) is little-endian.
// The callers check that the bytes are there.

inline std::uint16_t load_u16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t load_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::uint64_t load_u64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(load_u32(p)) |
         (static_cast<std::uint64_t>(load_u32(p + 4)) << 32);
}

// Byte `i` of `value` as a field of any width stores it: bytes past its eighth are zero.
inline std::uint8_t le_byte(std::uint64_t value, std::size_t i) {
  return static_cast<std::uint8_t>(i < 8 ? value >> (8 * i) : 0);
}

// Writes `size` bytes of `value` from `p` on.
inline void store_le(std::uint8_t* p, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    p[i] = le_byte(value, i);
}

inline void append_le(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    out.push_back(le_byte(value, i));
}

}  // namespace vcl
