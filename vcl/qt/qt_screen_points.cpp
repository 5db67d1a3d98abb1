#include "vcl/qt/qt_screen_points.h"

#include <bit>
#include <cstring>

namespace vcl::qt {

namespace {

// Two 64-bit lanes of a 128-bit register: plain SSE2 on x86-64, NEON elsewhere, and lanes
// the compiler emulates where there is neither.
using TwoWords = std::uint64_t __attribute__((vector_size(16)));

}  // namespace

// On a little-endian machine, eight bytes loaded from a point as a word hold that point and
// the next; shifting the upper of the two up by a byte makes room for both opaque fourth bytes.
// Two such words, six bytes apart, fill a register: four points take two loads, five
// operations, a store. Elsewhere the points go one by one.
void convert_row(const std::uint8_t* from, QRgb* to, int count) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    const auto word = [](const std::uint8_t* bytes) {
      std::uint64_t value;
      std::memcpy(&value, bytes, sizeof value);
      return value;
    };
    constexpr std::uint64_t first_point = 0x0000'0000'00ff'ffffu;
    constexpr std::uint64_t second_point = 0x00ff'ffff'0000'0000u;
    constexpr std::uint64_t opaque = 0xff00'0000'ff00'0000u;
    // The second word of four points reaches two bytes into the fifth point, so a row's last
    // one to four points go one by one: no read runs past the row's last byte.
    for (; x + 5 <= count; x += 4, from += 12) {
      const TwoWords pairs = {word(from), word(from + 6)};
      const TwoWords points = (pairs & first_point) | ((pairs << 8) & second_point) | opaque;
      std::memcpy(to + x, &points, sizeof points);
    }
  }
  for (; x < count; ++x, from += 3)
    to[x] = qRgb(from[2], from[1], from[0]);
}

}  // namespace vcl::qt
