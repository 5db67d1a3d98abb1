#include "screen_rows.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace vcl {

namespace {

// Two 64-bit lanes of a 128-bit register: plain SSE2 on x86-64, NEON elsewhere, and lanes
// the compiler emulates where there is neither.
using TwoWords = std::uint64_t __attribute__((vector_size(16)));

std::uint64_t word(const std::uint8_t* bytes) {
  std::uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace

// On a little-endian machine, eight bytes loaded from a point as a word hold that point and
// the next; shifting the upper of the two up by a byte makes room for both opaque fourth bytes.
// Two such words, six bytes apart, fill a register: four points take two loads, five
// operations, a store. Elsewhere the points go one by one.
ColumnSpan bgr_to_xrgb32(const std::uint8_t* bgr, std::uint8_t* screen, int count) {
  int x = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t first_point = 0x0000'0000'00ff'ffffu;
    constexpr std::uint64_t second_point = 0x00ff'ffff'0000'0000u;
    constexpr std::uint64_t opaque = 0xff00'0000'ff00'0000u;
    // The second word of four points reaches two bytes into the fifth point, so a row's last
    // one to four points go one by one: no read runs past the row's last byte.
    for (; x + 5 <= count; x += 4, bgr += 12) {
      const TwoWords pairs = {word(bgr), word(bgr + 6)};
      const TwoWords points = (pairs & first_point) | ((pairs << 8) & second_point) | opaque;
      std::memcpy(screen + std::size_t(x) * 4, &points, sizeof points);
    }
  }
  for (; x < count; ++x, bgr += 3) {
    const std::uint32_t point = 0xff00'0000u | std::uint32_t(bgr[2]) << 16 |
                                std::uint32_t(bgr[1]) << 8 | std::uint32_t(bgr[0]);
    std::memcpy(screen + std::size_t(x) * 4, &point, sizeof point);
  }
  return {0, count};
}

ColumnSpan bgr_to_rgba(const std::uint8_t* bgr, std::uint8_t* screen, int count) {
  for (int x = 0; x < count; ++x, bgr += 3, screen += 4) {
    screen[0] = bgr[2];
    screen[1] = bgr[1];
    screen[2] = bgr[0];
    screen[3] = 0xFF;
  }
  return {0, count};
}

// Most of a changed row is alike at both ends, so the ends are compared a word at a time.
ColumnSpan copy_changed_bgr(const std::uint8_t* bgr, std::uint8_t* screen, int count) {
  const std::size_t size = std::size_t(count) * 3;
  constexpr std::size_t word_size = sizeof(std::uint64_t);
  std::size_t first = 0;
  while (first + word_size <= size && word(bgr + first) == word(screen + first))
    first += word_size;
  while (first < size && bgr[first] == screen[first])
    ++first;
  if (first == size)
    return {};
  std::size_t last = size;
  while (last - first >= word_size &&
         word(bgr + last - word_size) == word(screen + last - word_size))
    last -= word_size;
  while (bgr[last - 1] == screen[last - 1])
    --last;
  std::memcpy(screen + first, bgr + first, last - first);
  return {int(first / 3), int((last + 2) / 3)};
}

}  // namespace vcl
