#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tools/formc/decimal_float.h"
#include "vcl/core/form_stream.h"

namespace formc {

// The exact values of the floats a form stream stores, and their bytes.

// The x87 80-bit extended format: bytes 0-7 a mantissa with an explicit integer bit, bytes 8-9
// the sign (bit 15) and a 15-bit exponent biased by 16383. There is no value for infinities,
// NaNs and the encodings whose integer bit contradicts their exponent, which no x87 makes any
// more.
std::optional<BinaryFloat> extended_value(const std::array<std::uint8_t, 10>& bytes);
// The bytes of a value in extended_format, as decimal_to_binary gives it.
std::array<std::uint8_t, 10> extended_bytes(const BinaryFloat& value);

// Single, Double and Date are IEEE singles and doubles, little-endian, and Extended as above.
const BinaryFormat& stored_float_format(vcl::ValueType type);
// None for infinities and NaNs, and the extended encodings above.
std::optional<BinaryFloat> stored_float_value(vcl::ValueType type,
                                              const std::array<std::uint8_t, 10>& bytes);
std::array<std::uint8_t, 10> stored_float_bytes(vcl::ValueType type, const BinaryFloat& value);

}  // namespace formc
