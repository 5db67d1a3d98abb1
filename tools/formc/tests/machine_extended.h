#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "tools/formc/decimal_float.h"
#include "vcl/core/little_endian.h"

// Extended values from and to the machine's double, for writing the tests' expected bytes: the
// form compiler itself converts decimal text exactly, never through a double.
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
  for (int i = 0; i < 8; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  bytes[8] = static_cast<std::uint8_t>(sign_exponent);
  bytes[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
  return bytes;
}

// Between a value of single_format or double_format and the machine's double, exactly.
inline double double_of(const BinaryFloat& value) {
  const double magnitude = std::ldexp(static_cast<double>(value.mantissa), value.exponent);
  return value.negative ? -magnitude : magnitude;
}

inline BinaryFloat binary_of(double finite, const BinaryFormat& format) {
  int exponent;
  const double fraction = std::frexp(std::fabs(finite), &exponent);  // in [0.5, 1)
  BinaryFloat value{std::signbit(finite), static_cast<std::uint64_t>(std::ldexp(fraction, 64)),
                    exponent - 64};
  if (value.mantissa == 0)
    return {value.negative, 0, 0};
  // Down to the format's precision, or further for its subnormals; the bits dropped are zero
  // for a value of the format.
  const int shift = std::max(64 - format.precision, format.min_exponent - value.exponent);
  value.mantissa = shift >= 64 ? 0 : value.mantissa >> shift;
  value.exponent += shift;
  return value;
}

// The stored bytes of a single or a double: the machine's own, little-endian on both targets.
template <typename Float>
std::array<std::uint8_t, 10> machine_float_bytes(Float value) {
  static_assert(sizeof(Float) == 4 || sizeof(Float) == 8);
  std::array<std::uint8_t, 10> bytes{};
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

}  // namespace formc
