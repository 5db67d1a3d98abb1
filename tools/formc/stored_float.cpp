/*
 * Converts between the stored bytes of a float and an exact sign, integer mantissa and power of
 * two. Reading and writing both branch off the extended format first, because it stores its
 * integer bit; the other types share one path whose field widths come from their BinaryFormat.
 * Subnormals are read at the format's lowest exponent, and the writers tell them from normals by
 * the top mantissa bit alone.
 */
#include "stored_float.h"

#include <algorithm>
#include <bit>

#include "vcl/core/little_endian.h"

namespace formc {

std::optional<BinaryFloat> extended_value(const std::array<std::uint8_t, 10>& bytes) {
  const std::uint64_t mantissa = vcl::load_u64(bytes.data());
  const std::uint16_t sign_exponent = vcl::load_u16(bytes.data() + 8);
  const int biased = sign_exponent & 0x7FFF;
  const bool integer_bit = (mantissa >> 63) != 0;
  if (biased == 0x7FFF || integer_bit != (biased != 0))
    return std::nullopt;
  // Subnormals share the scale of exponent 1, hence the max. 1.5 has mantissa 0xC000000000000000
  // and biased exponent 16383, which gives 3 * 2^62 * 2^-63.
  const int exponent = std::max(biased, 1) - 16383 - 63;
  return BinaryFloat{(sign_exponent & 0x8000) != 0, mantissa, mantissa == 0 ? 0 : exponent};
}

std::array<std::uint8_t, 10> extended_bytes(const BinaryFloat& value) {
  std::array<std::uint8_t, 10> bytes{};
  const bool normal = (value.mantissa >> 63) != 0;
  // Without bit 63 the exponent field is written as 0 and value.exponent is ignored, so a nonzero
  // mantissa of that kind must already be scaled to 2^-16445.
  const int biased = normal ? value.exponent + 16383 + 63 : 0;
  const auto sign_exponent = static_cast<std::uint16_t>((value.negative ? 0x8000 : 0) | biased);
  for (int i = 0; i < 8; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value.mantissa >> (8 * i));
  bytes[8] = static_cast<std::uint8_t>(sign_exponent);
  bytes[9] = static_cast<std::uint8_t>(sign_exponent >> 8);
  return bytes;
}

namespace {

// An IEEE format's exponent bias, from the exponent of its lowest subnormal bit.
int ieee_bias(const BinaryFormat& format) {
  // For a double, 2 + 1074 - 53 = 1023.
  return 2 - format.min_exponent - format.precision;
}

}  // namespace

const BinaryFormat& stored_float_format(vcl::ValueType type) {
  return type == vcl::ValueType::Single     ? single_format
         : type == vcl::ValueType::Extended ? extended_format
                                            : double_format;
}

std::optional<BinaryFloat> stored_float_value(vcl::ValueType type,
                                              const std::array<std::uint8_t, 10>& bytes) {
  if (type == vcl::ValueType::Extended)
    return extended_value(bytes);
  const BinaryFormat& format = stored_float_format(type);
  const std::uint64_t bits =
      type == vcl::ValueType::Single ? vcl::load_u32(bytes.data()) : vcl::load_u64(bytes.data());
  const int fraction_bits = format.precision - 1;
  const int bias = ieee_bias(format);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << fraction_bits) - 1);
  // 2 * bias + 1 is the exponent field with all bits set, 255 for a single and 2047 for a double:
  // a mask here, the mark of infinities and NaNs below.
  const int biased =
      static_cast<int>((bits >> fraction_bits) & static_cast<unsigned>(2 * bias + 1));
  const bool negative =
      (bits >> (fraction_bits + std::bit_width(static_cast<unsigned>(2 * bias + 1)))) != 0;
  if (biased == 2 * bias + 1)
    return std::nullopt;
  if (biased == 0)
    return BinaryFloat{negative, fraction, fraction == 0 ? 0 : format.min_exponent};
  // A normal gets back the leading one that its bytes leave out. 0.25 as a single has biased
  // exponent 125, so it becomes 2^23 * 2^(125 - 127 - 23).
  return BinaryFloat{negative, fraction | (std::uint64_t{1} << fraction_bits),
                     biased - bias - fraction_bits};
}

std::array<std::uint8_t, 10> stored_float_bytes(vcl::ValueType type, const BinaryFloat& value) {
  if (type == vcl::ValueType::Extended)
    return extended_bytes(value);
  const BinaryFormat& format = stored_float_format(type);
  const int fraction_bits = format.precision - 1;
  const int bias = ieee_bias(format);
  const bool normal = (value.mantissa >> fraction_bits) != 0;
  const auto biased =
      static_cast<std::uint64_t>(normal ? value.exponent + bias + fraction_bits : 0);
  const int exponent_bits = std::bit_width(static_cast<unsigned>(2 * bias + 1));
  const std::uint64_t bits =
      (value.negative ? std::uint64_t{1} << (fraction_bits + exponent_bits) : 0) |
      (biased << fraction_bits) | (value.mantissa & ((std::uint64_t{1} << fraction_bits) - 1));
  std::array<std::uint8_t, 10> bytes{};
  // A single fills four bytes; those past the type's size stay zero.
  for (std::size_t i = 0; i < vcl::float_size(type); ++i)
    bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  return bytes;
}

}  // namespace formc
