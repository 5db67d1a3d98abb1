#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace formc {

// A binary floating-point format: `precision` mantissa bits, the leading one included, and the
// range of the exponent of the lowest mantissa bit (the lowest is that of the subnormals).
struct BinaryFormat {
  int precision;
  int min_exponent;
  int max_exponent;
};

inline constexpr BinaryFormat single_format{24, -149, 104};
inline constexpr BinaryFormat double_format{53, -1074, 971};
inline constexpr BinaryFormat extended_format{64, -16445, 16320};

// A finite binary float: (-1)^negative * mantissa * 2^exponent, with mantissa < 2^precision.
struct BinaryFloat {
  bool negative = false;
  std::uint64_t mantissa = 0;
  int exponent = 0;
  bool operator==(const BinaryFloat&) const = default;
};

enum class DecimalStatus { ok, malformed, out_of_range };

struct DecimalConversion {
  DecimalStatus status;
  BinaryFloat value;
};

// Decimal text, `[-]digits[.digits][E[+|-]digits]`, to the nearest value of `format`, ties to
// even, exactly: it never passes through the machine's own floating point, so every build
// gives the same bits. Values too small for the format become zero; too large ones are
// out_of_range.
DecimalConversion decimal_to_binary(std::string_view text, const BinaryFormat& format);

// The shortest decimal text that decimal_to_binary turns back into `value`. It always holds a
// '.' ("0.8", "100.0", "1.5E-10"), so that it reads as a float and not as an integer.
std::string binary_to_decimal(const BinaryFloat& value, const BinaryFormat& format);

}  // namespace formc
