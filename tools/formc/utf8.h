#pragma once

#include <cstddef>
#include <string_view>

namespace formc {

// The length of the UTF-8 sequence at `at` and its character, or 0 when the bytes there are not
// UTF-8: overlong forms, surrogates and codes past U+10FFFF are not.
std::size_t decode_utf8(std::string_view text, std::size_t at, char32_t& c);

}  // namespace formc
