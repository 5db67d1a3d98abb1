/*
 * Decides which UTF-8 texts are names by decoding them one character at a time. ASCII letters are
 * listed outright, while beyond ASCII a character passes unless a table excludes it.
 */
#include "identifier.h"

#include <algorithm>
#include <iterator>

#include "text_encodings.h"

namespace vcl {
namespace {

// Outside ASCII, the spaces, punctuation and symbols of these blocks are not letters.
struct Range {
  // Both ends belong to the range.
  char32_t first, last;
};
// The gaps at 0xAA, 0xB5 and 0xBA keep ª, µ and º as letters.
constexpr Range not_letters[] = {
    {0x0080, 0x00A9}, {0x00AB, 0x00B4}, {0x00B6, 0x00B9}, {0x00BB, 0x00BF}, {0x00D7, 0x00D7},
    {0x00F7, 0x00F7}, {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0x2190, 0x2BFF}, {0x3000, 0x3004},
    {0x3008, 0x3020}, {0xE000, 0xF8FF}, {0xFE30, 0xFE4F}, {0xFEFF, 0xFEFF}, {0xFF01, 0xFF0F},
    {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFF0, 0xFFFF}};

bool is_name(std::string_view text, bool dots) {
  for (std::size_t at = 0, length; at < text.size(); at += length) {
    const Utf8Char decoded = decode_utf8(text, at);
    length = decoded.length;
    const char32_t c = decoded.code_point;
    // Digits and dots count only after the first character: "a1" passes, "1a" does not.
    const bool later = at > 0 && ((c >= '0' && c <= '9') || (dots && c == '.'));
    // A length of 0 must end the loop here, or `at` would never advance.
    if (length == 0 || !(is_name_letter(c) || later))
      return false;
  }
  return !text.empty();
}

}  // namespace

bool is_name_letter(char32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  return std::none_of(std::begin(not_letters), std::end(not_letters),
                      [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool is_identifier(std::string_view text) {
  return is_name(text, false);
}

bool is_dotted_identifier(std::string_view text) {
  return is_name(text, true);
}

}  // namespace vcl
