#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "tools/formc/decimal_float.h"
#include "vcl/core/little_endian.h"

// Extended values from and to the machine's double, and singles and doubles as the form
// compiler's values and stored bytes, for writing the tests' expected values: the form compiler
// itself converts decimal text exactly, never through a double.
namespace formc {

inline double extended_to_double(const std::array<std::uint8_t, 10>& bytes) {
  const std::uint64_t mantissa = vcl::load_u64(bytes.data());
  const std::uint16_t sign_exponent = vcl::load_u16(bytes.data() + 8);
  const bool negative = (sign_exponent & 0x8000) != 0;
  const int exponent = sign_exponent & 0x7FFF;
  double magnitude;
  if (exponent == 0x7FFF) {
    magnitude = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                     : std::numeric_limits<double>::quiet_NaN();
  } else {
    // value = mantissa * 2^(exponent - 16383 - 63); exponent 0 is denormal, with the same scale
    // as exponent 1.
    magnitude = std::ldexp(static_cast<double>(mantissa), std::max(exponent, 1) - 16383 - 63);
  }
  return negative ? -magnitude : magnitude;
}

inline std::array<std::uint8_t, 10> double_to_extended(double value) {
  std::array<std::uint8_t, 10> bytes{};
  std::uint16_t sign_exponent = std::signbit(value) ? 0x8000 : 0;
  std::uint64_t mantissa = 0;
  value = std::fabs(value);
  if (std::isnan(value)) {
    sign_exponent |= 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(value)) {
    sign_exponent |= 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (value != 0) {
    int exponent;
    const double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
    mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    sign_exponent = static_cast<std::uint16_t>(sign_exponent | (exponent - 1 + 16383));
  }
  vcl::store_le(bytes.data(), mantissa, 8);
  vcl::store_le(bytes.data() + 8, sign_exponent, 2);
  return bytes;
}

// A float is a single, a double a double: the format and the unsigned integer of its bits.
template <typename Float>
concept MachineFloat = std::is_same_v<Float, float> || std::is_same_v<Float, double>;
template <MachineFloat Float>
using BitsOf = std::conditional_t<std::is_same_v<Float, float>, std::uint32_t, std::uint64_t>;
template <MachineFloat Float>
inline constexpr const BinaryFormat& format_of =
    std::is_same_v<Float, float> ? single_format : double_format;

// A value of single_format or double_format as the machine's double, exactly.
inline double double_of(const BinaryFloat& value) {
  const double magnitude = std::ldexp(static_cast<double>(value.mantissa), value.exponent);
  return value.negative ? -magnitude : magnitude;
}

// A finite float or double as a value of its format, read from its bits (sign, biased exponent,
// fraction), with no arithmetic that the machine might do at another precision. The argument
// keeps its own type: where arithmetic is x87's, a float constant given as a double keeps its
// excess precision (0.1f arrives as the double nearest 0.1), which is no single at all.
template <MachineFloat Float>
BinaryFloat binary_of(Float finite) {
  using Bits = BitsOf<Float>;
  constexpr BinaryFormat format = format_of<Float>;
  constexpr int fraction_width = format.precision - 1;
  constexpr Bits fraction_mask = (Bits{1} << fraction_width) - 1;
  const Bits bits = std::bit_cast<Bits>(finite);
  const bool negative = (bits >> (8 * sizeof(Bits) - 1)) != 0;
  const Bits fraction = bits & fraction_mask;
  const int biased =
      static_cast<int>((bits & ~(Bits{1} << (8 * sizeof(Bits) - 1))) >> fraction_width);
  if (biased == 0)  // zero, or a subnormal: no implicit leading bit, the least exponent
    return fraction == 0 ? BinaryFloat{negative, 0, 0}
                         : BinaryFloat{negative, fraction, format.min_exponent};
  return {negative, fraction | (Bits{1} << fraction_width), format.min_exponent + biased - 1};
}

// The stored bytes of a float or a double: its bits, little-endian, in the ten bytes of a
// stored float value.
template <MachineFloat Float>
std::array<std::uint8_t, 10> machine_float_bytes(Float value) {
  std::array<std::uint8_t, 10> bytes{};
  vcl::store_le(bytes.data(), std::bit_cast<BitsOf<Float>>(value), sizeof(Float));
  return bytes;
}

}  // namespace formc
