#include "printable.h"

#include <cstdint>
#include <cstdio>

namespace vcl {
namespace {

// The length of the valid UTF-8 character at the start of `text`, and its code point; a
// length of 0 for a byte that starts none (a stray continuation byte, an overlong form, a
// surrogate, a value above U+10FFFF, or a character cut short).
struct Decoded {
  std::size_t length;
  char32_t code_point;
};

Decoded decode_utf8(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0xC2 || lead > 0xF4)
    return {0, 0};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  constexpr char32_t smallest[] = {0x80, 0x800, 0x10000};
  char32_t c = lead & (0x7Fu >> length);
  if (text.size() < length)
    return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80)
      return {0, 0};
    c = (c << 6) | (next & 0x3F);
  }
  if (c < smallest[length - 2] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return {0, 0};
  return {length, c};
}

void append_hex(std::string& out, const char* format, unsigned value) {
  char escaped[16];
  std::snprintf(escaped, sizeof escaped, format, value);
  out += escaped;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
    } else if (const Decoded character = decode_utf8(text); byte < 0x80 || character.length == 0) {
      // A control character, or a byte that starts no UTF-8 character.
      append_hex(out, "\\x%02X", byte);
    } else {
      length = character.length;
      if (character.code_point < 0xA0)
        append_hex(out, "\\u{%02X}", static_cast<unsigned>(character.code_point));
      else
        out += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace vcl
