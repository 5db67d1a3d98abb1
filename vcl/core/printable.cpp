/*
 * Turns text into a form that fits a message. Both public functions hand a copy of the view to
 * escape_start, which consumes what it shows; whatever is left over tells them that the text was
 * cut and needs its length added.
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

// Escapes the characters at the start of `text` while they fit in `max_shown_bytes`, and
// takes them off `text`.
std::string escape_start(std::string_view& text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t shown = out.size();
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
    // A piece that overshoots is taken back whole, so no escape or character is split: of 30 bytes
    // of value 1, ten four-byte escapes fill the 40 bytes and the eleventh is undone.
    if (out.size() > max_shown_bytes) {
      out.resize(shown);
      break;
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string length_of(std::string_view text) {
  return " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string printable(std::string_view text) {
  std::string_view rest = text;
  const std::string out = escape_start(rest);
  // The length counts the original bytes, not the escaped ones.
  return rest.empty() ? out : out + "..." + length_of(text);
}

std::string in_quotes(std::string_view text, char quote) {
  std::string_view rest = text;
  const std::string out = quote + escape_start(rest);
  return rest.empty() ? out + quote : out + "..." + quote + length_of(text);
}

}  // namespace vcl
