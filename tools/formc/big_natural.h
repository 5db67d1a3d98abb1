#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace formc {

// A natural number of any size, for converting between decimal text and binary floats exactly.
// It offers only the few operations those conversions need.
class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint64_t value);

  static BigNatural power(std::uint32_t base, std::size_t exponent);

  bool is_zero() const { return limbs_.empty(); }
  std::size_t bit_length() const;

  void multiply_add(std::uint32_t factor, std::uint32_t addend);
  void multiply(const BigNatural& factor);
  void shift_left(std::size_t bits);
  bool shift_right(std::size_t bits);           // true when a bit shifted out was set
  void subtract(const BigNatural& smaller);     // *this must not be less than `smaller`
  std::uint32_t divide(std::uint32_t divisor);  // returns the remainder
  std::string decimal() const;

  friend std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b);
  friend bool operator==(const BigNatural& a, const BigNatural& b) = default;

 private:
  void trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no high zero limbs
};

}  // namespace formc
