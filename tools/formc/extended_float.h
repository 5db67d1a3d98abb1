#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tools/formc/decimal_float.h"

namespace formc {

// The x87 80-bit extended format of stored floats: bytes 0-7 a mantissa with an explicit
// integer bit, bytes 8-9 the sign (bit 15) and a 15-bit exponent biased by 16383.
// The exact value of stored bytes, in extended_format. There is none for infinities, NaNs and
// the encodings whose integer bit contradicts their exponent, which no x87 makes any more.
std::optional<BinaryFloat> extended_value(const std::array<std::uint8_t, 10>& bytes);
// The bytes of a value in extended_format, as decimal_to_binary gives it.
std::array<std::uint8_t, 10> extended_bytes(const BinaryFloat& value);

}  // namespace formc
