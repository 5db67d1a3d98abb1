/*
 * Checks the conversion between decimal text and the binary floats of a form stream, in both
 * directions. Literals go through decimal_to_binary and, for extendeds, through extended_bytes
 * into a hex string, so that an expectation can be given as stored bytes. binary_to_decimal covers
 * the way back, and random patterns run the whole circle. Singles and doubles are compared with
 * the machine's own constants through double_of and binary_of; the extended conversions of the
 * same helper header are tested last.
 */
#include "tools/formc/decimal_float.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "tools/formc/big_natural.h"
#include "tools/formc/stored_float.h"
#include "tools/formc/tests/machine_extended.h"

namespace formc {
namespace {

// Prints the bytes in storage order, so the mantissa reads least significant byte first and the
// sign and exponent come last: 1.5 has the mantissa C000000000000000 and the exponent 3FFF, and
// gives 00000000000000c0ff3f.
std::string hex(const std::array<std::uint8_t, 10>& bytes) {
  std::string text;
  char pair[3];
  for (const std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    text += pair;
  }
  return text;
}

// Folds status and bytes into one string, so that one table column can expect either a value or a
// refusal. The value is read only when the status is ok.
std::string nearest_extended(const char* decimal) {
  const DecimalConversion c = decimal_to_binary(decimal, extended_format);
  if (c.status != DecimalStatus::ok)
    return c.status == DecimalStatus::malformed ? "malformed" : "out of range";
  return hex(extended_bytes(c.value));
}

// The expected bytes come from exact rational arithmetic, not from a machine's floats.
TEST(DecimalFloat, ConvertsToTheNearestExtended) {
  struct Case {
    const char* decimal;
    const char* bytes;  // mantissa, then sign and exponent, as stored
  };
  // -2.75 is -1.375 * 2^1: the mantissa is 1.375 * 2^63 = B000000000000000, and the exponent 16383
  // + 1 = 4000 hex gets the sign bit 8000, so the row ends in b000c0.
  const Case cases[] = {
      {"0.8", "cdccccccccccccccfe3f"},
      {"0.800000000000000000", "cdccccccccccccccfe3f"},
      {"0.1", "cdccccccccccccccfb3f"},
      {"1.5", "00000000000000c0ff3f"},
      {"-2.75", "00000000000000b000c0"},
      {"2.5E-1", "0000000000000080fd3f"},
      {"0.000001", "b6696caf05bd3786eb3f"},
      {"123456789012345678901234567890", "77f0b961fb8774c75f40"},
      {"0", "00000000000000000000"},
      {"-0.0", "00000000000000000080"},
      // Ties go to the even mantissa: 2^64 + 1 and 2^64 + 3 lie halfway between neighbours.
      {"18446744073709551617", "00000000000000803f40"},
      {"18446744073709551619", "02000000000000803f40"},
      // The largest finite value, and text just below the halfway point above it.
      {"1.18973149535723176502E4932", "fffffffffffffffffe7f"},
      {"1.189731495357231765053511589829E4932", "fffffffffffffffffe7f"},
      {"1.18973149535723176505351158983E4932", "out of range"},
      {"1E5000", "out of range"},
      // The smallest normal, the smallest subnormal, and either side of half of it.
      {"3.3621031431120935063E-4932", "00000000000000800100"},
      {"3.6451995318824746025E-4951", "01000000000000000000"},
      {"1.8225997659412373013E-4951", "01000000000000000000"},
      {"1.8225997659412373012E-4951", "00000000000000000000"},
      {"1E-5000", "00000000000000000000"},
      {"1.", "malformed"},
      {".5", "malformed"},
      {"1e", "malformed"},
      {"1.5x", "malformed"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearest_extended(c.decimal), c.bytes) << c.decimal;
}

TEST(DecimalFloat, ConvertsToTheNearestSingleAndDouble) {
  EXPECT_EQ(double_of(decimal_to_binary("0.1", double_format).value), 0.1);
  EXPECT_EQ(double_of(decimal_to_binary("4.9406564584124654E-324", double_format).value),
            4.9406564584124654E-324);
  EXPECT_EQ(double_of(decimal_to_binary("0.1", single_format).value), 0.1f);
  EXPECT_EQ(decimal_to_binary("3.5E38", single_format).status, DecimalStatus::out_of_range);
}

// Long literals round from their leading digits where those settle it, and from every digit
// that can decide otherwise: just above, at and just below a halfway point, however far in
// the deciding digit lies.
TEST(DecimalFloat, LongLiteralsRoundExactlyWhereverTheirDecidingDigitIs) {
  // 1 + 2^-53 and 1 + 2^-24: halfway between 1 and the next double, and the next single.
  const std::string double_half = "1.00000000000000011102230246251565404236316680908203125";
  const std::string single_half = "1.000000059604644775390625";
  // 2^-16446: halfway between zero and the smallest extended subnormal.
  const std::string extended_half = BigNatural::power(5, 16446).decimal() + "E-16446";
  // 2^-16446 equals 5^16446 / 10^16446, so the digits of 5^16446 with the exponent -16446 are the
  // halfway point exactly, with nothing rounded.
  const std::string extended_half_digits = BigNatural::power(5, 16446).decimal();
  // Appends zeros + 1 digits and lowers the exponent by as many, which leaves the value at the
  // halfway point plus one far digit: two zeros and a 1 give the digits, then 001E-16449.
  const auto extended_half_then = [&](std::size_t zeros, char last) {
    return extended_half_digits + std::string(zeros, '0') + last + "E-" +
           std::to_string(16446 + zeros + 1);
  };
  // A value is mantissa * 2^exponent, so 1 as a double is 2^52 with the exponent -52. For 0.777...
  // the mantissa is 7/9 * 2^53, which ends in 38 hex with a fraction of about 0.89, and so rounds
  // up to 39.
  const struct {
    const char* name;
    std::string literal;
    const BinaryFormat& format;
    BinaryFloat value;
  } cases[] = {
      {"double, halfway: to even", double_half, double_format, {false, 1ull << 52, -52}},
      {"double, just above",
       double_half + std::string(30000, '0') + "1",
       double_format,
       {false, (1ull << 52) + 1, -52}},
      {"double, just below",
       double_half.substr(0, double_half.size() - 1) + "4" + std::string(30000, '9'),
       double_format,
       {false, 1ull << 52, -52}},
      {"single, just above",
       single_half + std::string(1000, '0') + "1",
       single_format,
       {false, (1ull << 23) + 1, -23}},
      {"extended, halfway: to even", extended_half, extended_format, {false, 0, 0}},
      {"extended, above by a digit at 20,001",
       extended_half_then(20000 - 11495, '1'),
       extended_format,
       {false, 1, -16445}},
      {"extended, above by a digit past a million",
       extended_half_then(1000000, '1'),
       extended_format,
       {false, 1, -16445}},
      {"a million digits settled by the first forty",
       "0." + std::string(1000000, '7'),
       double_format,
       {false, 0x18E38E38E38E39, -53}},
  };
  for (const auto& c : cases) {
    const DecimalConversion converted = decimal_to_binary(c.literal, c.format);
    EXPECT_EQ(converted.status, DecimalStatus::ok) << c.name;
    EXPECT_EQ(converted.value, c.value) << c.name;
  }
}

TEST(DecimalFloat, WritesTheShortestTextThatReadsBack) {
  const auto text_of = [](const char* decimal) {
    return binary_to_decimal(decimal_to_binary(decimal, extended_format).value, extended_format);
  };
  EXPECT_EQ(text_of("0.800000000000000000"), "0.8");
  EXPECT_EQ(text_of("100"), "100.0");
  EXPECT_EQ(text_of("-0.0"), "-0.0");
  EXPECT_EQ(text_of("0.00001"), "0.00001");
  EXPECT_EQ(text_of("1E-10"), "1.0E-10");
  EXPECT_EQ(text_of("12345678901234567890123"), "1.234567890123456789E22");
  // The neighbours of the smallest subnormal are zero and its double, so text between about
  // 1.8E-4951 and 5.5E-4951 reads back to it, and the single digit 4 is enough.
  EXPECT_EQ(text_of("3.6451995318824746025E-4951"), "4.0E-4951");
  EXPECT_EQ(binary_to_decimal(binary_of(0.1f), single_format), "0.1");
  EXPECT_EQ(binary_to_decimal(binary_of(0.1), double_format), "0.1");
  EXPECT_EQ(binary_to_decimal(binary_of(4.9406564584124654E-324), double_format), "5.0E-324");
  EXPECT_EQ(binary_to_decimal(binary_of(-3.4028234663852886E38f), single_format), "-3.4028235E38");
}

// Random bit patterns of every magnitude come back to the same bytes through their text.
TEST(DecimalFloat, EveryExtendedSurvivesItsText) {
  // A fixed seed makes each run test the same 400 patterns, so a failure can be repeated.
  std::mt19937_64 random(20261223);
  for (int i = 0; i < 400; ++i) {
    std::array<std::uint8_t, 10> bytes;
    // A normal extended stores its integer bit; without it extended_value would refuse the
    // pattern.
    const std::uint64_t mantissa = random() | (std::uint64_t{1} << 63);
    // The remainder is at most 7FFE hex, which keeps out 7FFF, the exponent of infinities and
    // NaNs. The sign bit stays clear, so no negative value is tried.
    const auto exponent = static_cast<std::uint16_t>(random() % 0x7FFF);
    for (int b = 0; b < 8; ++b)
      bytes[static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(mantissa >> (8 * b));
    bytes[8] = static_cast<std::uint8_t>(exponent);
    bytes[9] = static_cast<std::uint8_t>(exponent >> 8);
    if (exponent == 0)
      bytes[7] &= 0x7F;  // a subnormal has no integer bit
    const std::optional<BinaryFloat> value = extended_value(bytes);
    ASSERT_TRUE(value);
    const std::string text = binary_to_decimal(*value, extended_format);
    const DecimalConversion back = decimal_to_binary(text, extended_format);
    ASSERT_EQ(back.status, DecimalStatus::ok) << text;
    EXPECT_EQ(hex(extended_bytes(back.value)), hex(bytes)) << text;
  }
}

TEST(DecimalFloat, RefusesExtendedsWithoutAValue) {
  // The exponent 7FFF marks an infinity; the unnormal has an ordinary exponent but no integer bit,
  // and the pseudo-subnormal has the integer bit with the exponent 0.
  const std::array<std::uint8_t, 10> infinity{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
  const std::array<std::uint8_t, 10> unnormal{0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F};
  const std::array<std::uint8_t, 10> pseudo_subnormal{0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
  EXPECT_FALSE(extended_value(infinity));
  EXPECT_FALSE(extended_value(unnormal));
  EXPECT_FALSE(extended_value(pseudo_subnormal));
}

TEST(MachineExtended, ConvertsDoublesExactly) {
  EXPECT_EQ(double_to_extended(1.0),
            (std::array<std::uint8_t, 10>{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  // The 53 significant bits of a double fit the 64 of an extended, so the way there and back loses
  // nothing.
  for (const double d : {0.0, 1.0, -1.5, 3.141592653589793, 1e-300, 6.02e23}) {
    EXPECT_EQ(extended_to_double(double_to_extended(d)), d);
  }
}

}  // namespace
}  // namespace formc
