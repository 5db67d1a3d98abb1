/*
 * Turns text of unknown bytes into text fit for a message, in one pass from the front. Each step
 * looks at the first byte, appends it, its escape or its whole UTF-8 character, then drops what it
 * used.
 */
#include "printable.h"

#include <cstdint>
#include <cstdio>

#include "text_encodings.h"

namespace vcl {
namespace {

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
    } else if (const Utf8Char character = decode_utf8(text, 0);
               byte < 0x80 || character.length == 0) {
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
