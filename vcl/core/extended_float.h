#pragma once

#include <array>
#include <cstdint>

namespace vcl {

// The x87 80-bit extended format of stored floats: bytes 0-7 a mantissa with an explicit
// integer bit, bytes 8-9 the sign (bit 15) and a 15-bit exponent biased by 16383.
double extended_to_double(const std::array<std::uint8_t, 10>& bytes);
std::array<std::uint8_t, 10> double_to_extended(double value);

}  // namespace vcl
