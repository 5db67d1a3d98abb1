#include "decimal_float.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <cstddef>

#include "tools/formc/big_natural.h"

namespace formc {
namespace {

// Leading digits enough to round most literals: when these digits and the same digits plus
// one in their last place round alike, every literal starting with them rounds so too.
constexpr std::size_t leading_digits = 40;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// `digits` times ten to the power `exponent`.
struct Decimal {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

bool read_decimal(std::string_view text, Decimal& out) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    out.negative = true;
    ++i;
  }
  const auto digit_run = [&](std::string* into) {
    const std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) {
      if (into)
        *into += text[i];
      ++i;
    }
    return i - start;
  };
  if (digit_run(&out.digits) == 0)
    return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t fraction = digit_run(&out.digits);
    if (fraction == 0)
      return false;
    out.exponent -= static_cast<std::int64_t>(fraction);
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative_exponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      negative_exponent = text[i++] == '-';
    const std::size_t start = i;
    std::int64_t exponent = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      // Far beyond any format's range plus any text's count of digits, so saturating
      // changes no result.
      exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000'000'000);
    }
    if (i == start)
      return false;
    out.exponent += negative_exponent ? -exponent : exponent;
  }
  return i == text.size();
}

// The significant digits that can decide how `format` rounds: every halfway point between two
// of its neighbouring values, k * 2^e with k < 2^(precision + 1) and e >= min_exponent - 1,
// has at most (precision + 1) * log10(2) + (1 - min_exponent) * log10(5) of them (11,517 for
// extended, 770 for double). Digits beyond are only a sticky "not zero".
std::size_t deciding_digits(const BinaryFormat& format) {
  return static_cast<std::size_t>(
      ((format.precision + 1) * 30103L + (1 - format.min_exponent) * 69898L) / 100000 + 2);
}

// Leading and trailing zeros go; digits past `max_significant_digits` are folded into a sticky
// last digit.
void normalize(Decimal& d, std::size_t max_significant_digits) {
  const std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    return;
  }
  d.digits.erase(0, first);
  if (d.digits.size() > max_significant_digits) {
    const bool sticky =
        d.digits.find_first_not_of('0', max_significant_digits) != std::string::npos;
    d.exponent += static_cast<std::int64_t>(d.digits.size() - max_significant_digits);
    d.digits.resize(max_significant_digits);
    if (sticky) {
      d.digits += '1';
      --d.exponent;
    }
  }
  const std::size_t last = d.digits.find_last_not_of('0');
  d.exponent += static_cast<std::int64_t>(d.digits.size() - 1 - last);
  d.digits.resize(last + 1);
}

// Nine digits at a time, the most that a 32-bit factor takes.
BigNatural natural_of(const std::string& digits) {
  BigNatural n;
  for (std::size_t at = 0; at < digits.size(); at += 9) {
    const std::size_t count = std::min<std::size_t>(9, digits.size() - at);
    std::uint32_t chunk = 0;
    std::uint32_t scale = 1;
    for (std::size_t i = at; i < at + count; ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      scale *= 10;
    }
    n.multiply_add(scale, chunk);
  }
  return n;
}

// The nearest value of `format` to numerator / denominator, both above zero.
DecimalConversion nearest(BigNatural numerator, BigNatural denominator, bool negative,
                          const BinaryFormat& format) {
  // e: the exponent of the value's leading bit, floor(log2(numerator / denominator)).
  long e = static_cast<long>(numerator.bit_length()) - static_cast<long>(denominator.bit_length());
  {
    BigNatural n = numerator;
    BigNatural d = denominator;
    if (e >= 0)
      d.shift_left(static_cast<std::size_t>(e));
    else
      n.shift_left(static_cast<std::size_t>(-e));
    if (n < d)
      --e;
  }
  long exponent = std::max(e - (format.precision - 1), static_cast<long>(format.min_exponent));
  if (exponent > format.max_exponent)
    return {DecimalStatus::out_of_range, {}};
  if (exponent >= 0)
    denominator.shift_left(static_cast<std::size_t>(exponent));
  else
    numerator.shift_left(static_cast<std::size_t>(-exponent));

  // The quotient has at most `precision` bits; long division, one bit at a time.
  std::uint64_t mantissa = 0;
  BigNatural step = denominator;
  step.shift_left(static_cast<std::size_t>(format.precision - 1));
  for (int bit = format.precision - 1; bit >= 0; --bit) {
    if (numerator >= step) {
      numerator.subtract(step);
      mantissa |= std::uint64_t{1} << bit;
    }
    step.shift_right(1);
  }
  numerator.shift_left(1);  // twice the remainder, against the denominator
  const auto half = numerator <=> denominator;
  if (half > 0 || (half == 0 && (mantissa & 1) != 0)) {
    const std::uint64_t all_ones =
        format.precision == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << format.precision) - 1;
    if (mantissa == all_ones) {
      mantissa = std::uint64_t{1} << (format.precision - 1);
      if (++exponent > format.max_exponent)
        return {DecimalStatus::out_of_range, {}};
    } else {
      ++mantissa;
    }
  }
  return {DecimalStatus::ok, {negative, mantissa, static_cast<int>(exponent)}};
}

std::uint32_t ten_to_the(long exponent) {
  std::uint32_t power = 1;
  while (exponent-- > 0)
    power *= 10;
  return power;
}

// 0.30103 is log10(2), rounded up; the margins keep both bounds clear of rounding.
long decimal_digits_of_bits(long bits) {
  return bits * 30103 / 100000;
}

std::string plain_text(bool negative, const std::string& digits, long exponent) {
  std::string text = negative ? "-" : "";
  const long point = static_cast<long>(digits.size()) + exponent;  // digits before the point
  const long scientific = point - 1;
  if (scientific >= -5 && scientific < 18) {
    if (point <= 0) {
      text += "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (exponent >= 0) {
      text += digits + std::string(static_cast<std::size_t>(exponent), '0') + ".0";
    } else {
      text += digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    }
  } else {
    text += digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : "0") + "E" +
            std::to_string(scientific);
  }
  return text;
}

// The nearest value of `format` to the normalized `d`, from all its digits.
DecimalConversion exact_conversion(const Decimal& d, const BinaryFormat& format) {
  if (d.digits.empty())
    return {DecimalStatus::ok, {d.negative, 0, 0}};
  // The value lies in [10^(magnitude - 1), 10^magnitude).
  const std::int64_t magnitude = static_cast<std::int64_t>(d.digits.size()) + d.exponent;
  if (magnitude > decimal_digits_of_bits(format.max_exponent + format.precision) + 2)
    return {DecimalStatus::out_of_range, {}};
  if (magnitude < decimal_digits_of_bits(format.min_exponent - 1) - 2)
    return {DecimalStatus::ok, {d.negative, 0, 0}};
  BigNatural numerator = natural_of(d.digits);
  BigNatural denominator(1);
  if (d.exponent >= 0)
    numerator.multiply(BigNatural::power(10, static_cast<std::size_t>(d.exponent)));
  else
    denominator = BigNatural::power(10, static_cast<std::size_t>(-d.exponent));
  DecimalConversion result =
      nearest(std::move(numerator), std::move(denominator), d.negative, format);
  if (result.status == DecimalStatus::ok && result.value.mantissa == 0)
    result.value.exponent = 0;
  return result;
}

bool same(const DecimalConversion& a, const DecimalConversion& b) {
  return a.status == b.status && a.value == b.value;
}

}  // namespace

DecimalConversion decimal_to_binary(std::string_view text, const BinaryFormat& format) {
  Decimal d;
  if (!read_decimal(text, d))
    return {DecimalStatus::malformed, {}};
  normalize(d, deciding_digits(format));
  if (d.digits.size() > leading_digits) {
    // The value lies strictly between its leading digits and those plus one in their last
    // place, and rounding never decreases: where both ends round alike, so does the value.
    Decimal low = d;
    low.digits.resize(leading_digits);
    low.exponent += static_cast<std::int64_t>(d.digits.size() - leading_digits);
    Decimal high = low;
    std::size_t i = high.digits.size();
    while (i > 0 && high.digits[i - 1] == '9')
      high.digits[--i] = '0';
    if (i == 0)
      high.digits.insert(high.digits.begin(), '1');
    else
      ++high.digits[i - 1];
    const DecimalConversion rounded = exact_conversion(low, format);
    if (same(rounded, exact_conversion(high, format)))
      return rounded;
  }
  return exact_conversion(d, format);
}

std::string binary_to_decimal(const BinaryFloat& value, const BinaryFormat& format) {
  if (value.mantissa == 0)
    return value.negative ? "-0.0" : "0.0";
  // The value's leading decimal digits, at least 23 of them, and whether any digit after them
  // is not zero: value * 10^scale = digits + a fraction that is `sticky` when not zero.
  const long binary_magnitude =
      static_cast<long>(std::bit_width(value.mantissa)) - 1 + value.exponent;
  long decimal_magnitude = binary_magnitude * 30103;  // floor(binary_magnitude * log10(2))
  decimal_magnitude =
      (decimal_magnitude < 0 ? decimal_magnitude - 99999 : decimal_magnitude) / 100000;
  const long scale = 23 - decimal_magnitude;
  BigNatural exact(value.mantissa);
  bool sticky = false;
  if (scale >= 0)
    exact.multiply(BigNatural::power(10, static_cast<std::size_t>(scale)));
  if (value.exponent >= 0)
    exact.shift_left(static_cast<std::size_t>(value.exponent));
  else
    sticky = exact.shift_right(static_cast<std::size_t>(-value.exponent));
  for (long left = scale < 0 ? -scale : 0; left > 0; left -= 9)
    sticky |= exact.divide(left >= 9 ? 1000000000u : ten_to_the(left)) != 0;
  const std::string all = exact.decimal();
  const long exponent = -scale;

  // The value rounded to `count` significant digits, ties to even, as text.
  const auto rounded = [&](std::size_t count) {
    std::string digits = all.substr(0, count);
    long digits_exponent = exponent + static_cast<long>(all.size() - count);
    const char next = all[count];
    const bool beyond = sticky || all.find_first_not_of('0', count + 1) != std::string::npos;
    const bool odd = (digits.back() - '0') % 2 != 0;
    if (next > '5' || (next == '5' && (beyond || odd))) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
      if (i == 0)
        digits.insert(digits.begin(), '1');
      else
        ++digits[i - 1];
    }
    const std::size_t last = digits.find_last_not_of('0');
    digits_exponent += static_cast<long>(digits.size() - 1 - last);
    digits.resize(last + 1);
    return plain_text(value.negative, digits, digits_exponent);
  };
  const auto reads_back = [&](const std::string& text) {
    const DecimalConversion back = decimal_to_binary(text, format);
    return back.status == DecimalStatus::ok && back.value == value;
  };
  // More digits never read back worse than fewer, so the shortest count is found by halving;
  // ceil(precision * log10(2)) + 1 digits always read back.
  std::size_t low = 1;
  std::size_t high = static_cast<std::size_t>(decimal_digits_of_bits(format.precision) + 2);
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (reads_back(rounded(middle)))
      high = middle;
    else
      low = middle + 1;
  }
  return rounded(low);
}

}  // namespace formc
