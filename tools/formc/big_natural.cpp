/*
 * Exact arithmetic on natural numbers stored as base 2^32 limbs. Most operations change the object
 * in place, and those that can leave zero limbs at the top end with trim, because is_zero,
 * bit_length and the comparison take the limb count as a measure of size. power is built on
 * multiply, and decimal repeatedly divides a copy.
 */
#include "big_natural.h"

#include <algorithm>
#include <bit>

namespace formc {

BigNatural::BigNatural(std::uint64_t value) {
  for (; value != 0; value >>= 32)
    limbs_.push_back(static_cast<std::uint32_t>(value));
}

// Square and multiply: exponent 5 is binary 101, so result takes in base^1 and base^4. An exponent
// of 0 gives 1.
BigNatural BigNatural::power(std::uint32_t base, std::size_t exponent) {
  BigNatural result(1);
  BigNatural square(base);
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1)
      result.multiply(square);
    // After the highest set bit no further square is used, so the largest multiplication is
    // skipped.
    if (exponent > 1)
      square.multiply(BigNatural(square));
  }
  return result;
}

std::size_t BigNatural::bit_length() const {
  if (limbs_.empty())
    return 0;
  // Needs a nonzero top limb: 2^32 is the limbs {0, 1}, giving 32 * 1 + 1 = 33.
  return 32 * (limbs_.size() - 1) + static_cast<std::size_t>(std::bit_width(limbs_.back()));
}

void BigNatural::multiply_add(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // The sum fits: at most (2^32 - 1)^2 plus a carry of 2^32 - 1, which is below 2^64. With no
    // limbs the loop is skipped and the addend becomes the whole number.
    carry += static_cast<std::uint64_t>(limb) * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0)
    limbs_.push_back(static_cast<std::uint32_t>(carry));
  trim();
}

void BigNatural::multiply(const BigNatural& factor) {
  if (is_zero() || factor.is_zero()) {
    limbs_.clear();
    return;
  }
  std::vector<std::uint32_t> product(limbs_.size() + factor.limbs_.size(), 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < factor.limbs_.size(); ++j) {
      // At its largest this is (2^32 - 1)^2 + 2 * (2^32 - 1), exactly 2^64 - 1.
      carry += product[i + j] + static_cast<std::uint64_t>(limbs_[i]) * factor.limbs_[j];
      product[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // Earlier rows stop one limb lower, so this place is still zero and can be assigned.
    product[i + factor.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  limbs_ = std::move(product);
  trim();
}

void BigNatural::shift_left(std::size_t bits) {
  if (is_zero())
    return;
  const std::size_t whole = bits / 32;
  const unsigned part = bits % 32;
  // With part 0 the shift by 32 - part would be by the full limb width, which is undefined.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t out = limb >> (32 - part);
      limb = (limb << part) | carry;
      carry = out;
    }
    if (carry != 0)
      limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

bool BigNatural::shift_right(std::size_t bits) {
  const std::size_t whole = std::min(bits / 32, limbs_.size());
  bool lost = std::any_of(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole),
                          [](std::uint32_t limb) { return limb != 0; });
  limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
  const unsigned part = bits / 32 > whole ? 0 : bits % 32;
  if (part != 0 && !limbs_.empty()) {
    lost |= (limbs_[0] & ((std::uint32_t{1} << part) - 1)) != 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      // limbs_[i + 1] is still unshifted here because the loop runs upwards.
      const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - part) : 0;
      limbs_[i] = (limbs_[i] >> part) | high;
    }
    trim();
  }
  return lost;
}

void BigNatural::subtract(const BigNatural& smaller) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow;
    if (i < smaller.limbs_.size())
      difference -= smaller.limbs_[i];
    borrow = difference < 0 ? 1 : 0;
    // Taking 1 from {0, 1} gives -1 + 2^32 = 0xFFFFFFFF and a borrow that clears the upper limb,
    // which trim then drops.
    limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
  }
  trim();
}

std::uint32_t BigNatural::divide(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    // The remainder is below the divisor, so each quotient fits in one limb. The divisor must not
    // be zero.
    const std::uint64_t current = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  trim();
  return static_cast<std::uint32_t>(remainder);
}

std::string BigNatural::decimal() const {
  if (is_zero())
    return "0";
  // Nine digits at a time, least significant group first.
  std::vector<std::uint32_t> groups;
  for (BigNatural rest = *this; !rest.is_zero();)
    groups.push_back(rest.divide(1000000000));
  std::string text = std::to_string(groups.back());
  for (std::size_t i = groups.size() - 1; i-- > 0;) {
    const std::string group = std::to_string(groups[i]);
    // Lower groups need their leading zeros: 1000000005 splits into 5 and 1, and reads "1" then
    // "000000005".
    text.append(9 - group.size(), '0');
    text += group;
  }
  return text;
}

std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b) {
  // Without high zero limbs, more limbs means a larger number.
  if (a.limbs_.size() != b.limbs_.size())
    return a.limbs_.size() <=> b.limbs_.size();
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i])
      return a.limbs_[i] <=> b.limbs_[i];
  }
  return std::strong_ordering::equal;
}

void BigNatural::trim() {
  while (!limbs_.empty() && limbs_.back() == 0)
    limbs_.pop_back();
}

}  // namespace formc
