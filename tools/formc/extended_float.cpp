/*
 * Converts between stored ten-byte floats and BinaryFloat, moving the exponent between the leading
 * mantissa bit and the lowest one, 63 places down. extended_bytes restores the bytes of whatever
 * extended_value accepts.
 */
#include "extended_float.h"

#include <algorithm>

#include "vcl/core/little_endian.h"

namespace formc {

std::optional<BinaryFloat> extended_value(const std::array<std::uint8_t, 10>& bytes) {
  const std::uint64_t mantissa = vcl::load_u64(bytes.data());
  const std::uint16_t sign_exponent = vcl::load_u16(bytes.data() + 8);
  const int biased = sign_exponent & 0x7FFF;
  const bool integer_bit = (mantissa >> 63) != 0;
  if (biased == 0x7FFF || integer_bit != (biased != 0))
    return std::nullopt;
  // A stored exponent of 0 scales like 1: 1 - 16383 - 63 = -16445, the format's min_exponent.
  const int exponent = std::max(biased, 1) - 16383 - 63;
  return BinaryFloat{(sign_exponent & 0x8000) != 0, mantissa, mantissa == 0 ? 0 : exponent};
}

std::array<std::uint8_t, 10> extended_bytes(const BinaryFloat& value) {
  std::array<std::uint8_t, 10> bytes{};
  const bool normal = (value.mantissa >> 63) != 0;
  // 1.0 has mantissa 2^63 and exponent -63, so 16383 is stored.
  const int biased = normal ? value.exponent + 16383 + 63 : 0;
  const auto sign_exponent = static_cast<std::uint16_t>((value.negative ? 0x8000 : 0) | biased);
  for (int i = 0; i < 8; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value.mantissa >> (8 * i));
  bytes[8] = static_cast<std::uint8_t>(sign_exponent);
  bytes[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
  return bytes;
}

}  // namespace formc
