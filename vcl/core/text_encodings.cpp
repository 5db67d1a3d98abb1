/*
 * Converts text between UTF-8, UTF-16 and Windows-1252 and checks whether it is well formed.
 * Readers of UTF-8 step through the text with decode_utf8, and writers of it build each character
 * with append_utf8. A decoded length of 0 marks a bad byte, and each caller settles what that
 * means: a replacement character, a false answer or no result. No state is kept between calls.
 */
#include "text_encodings.h"

#include <algorithm>
#include <iterator>

namespace vcl {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_surrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}
bool is_high_surrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

// The characters of bytes 0x80-0x9F; from 0xA0 on the code page is Latin-1.
constexpr char16_t windows_1252_high_controls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80-0x9F a byte's number is its code point.
char32_t windows_1252_char(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? windows_1252_high_controls[byte - 0x80] : byte;
}

}  // namespace

// `at` must lie inside the text, as the lead byte is read without a check.
Utf8Char decode_utf8(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80)
    return {1, lead};
  // 0x80-0xBF only continue a character, C0 and C1 could start only overlong forms, and leads
  // above F4 would pass U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4)
    return {0, 0};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // The least code point that needs 2, 3 or 4 bytes, indexed by length - 2.
  constexpr char32_t smallest[] = {0x80, 0x800, 0x10000};
  // Must come before the loop, which reads up to length - 1 bytes past the lead.
  if (text.size() - at < length)
    return {0, 0};
  // Keeps the lead's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. For E2 82 AC, c goes from 0x2
  // to 0x82 to 0x20AC.
  char32_t c = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80)
      return {0, 0};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // E0 80 AF, for example, decodes to 0x2F, below the 0x800 that three bytes require.
  if (c < smallest[length - 2] || c > 0x10FFFF || is_surrogate(c))
    return {0, 0};
  return {length, c};
}

bool is_utf8(std::string_view text) {
  for (std::size_t at = 0, length; at < text.size(); at += length) {
    length = decode_utf8(text, at).length;
    // Returning here also keeps the loop from standing still on a length of 0.
    if (length == 0)
      return false;
  }
  return true;
}

// Writes what it is given unchecked, so callers must pass a valid code point. U+00E9 becomes C3
// A9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::u16string utf8_to_utf16(std::string_view utf8) {
  std::u16string wide;
  wide.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Char decoded = decode_utf8(utf8, at);
    const char32_t c = decoded.length == 0 ? replacement_character : decoded.code_point;
    // A bad byte is stepped over alone, and the next byte gets its own chance to start a
    // character.
    at += std::max<std::size_t>(decoded.length, 1);
    if (c >= 0x10000) {
      // U+1F339 less 0x10000 is 0xF339, whose upper bits 0x3C give D83C and lower ten bits 0x339
      // give DF39.
      wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<char16_t>(c);
    }
  }
  return wide;
}

std::string utf16_to_utf8(std::u16string_view wide) {
  std::string utf8;
  utf8.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (is_high_surrogate(c) && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] <= 0xDFFF) {
      // The increment consumes the low half, so the next round starts after the pair.
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
    } else if (is_surrogate(c)) {
      c = replacement_character;
    }
    append_utf8(utf8, c);
  }
  return utf8;
}

bool is_utf16(std::u16string_view wide) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (!is_surrogate(wide[i]))
      continue;
    if (!is_high_surrogate(wide[i]) || i + 1 >= wide.size() || wide[i + 1] < 0xDC00 ||
        wide[i + 1] > 0xDFFF)
      return false;
    // Skips the low half, which would look like a lone one if met by itself.
    ++i;
  }
  return true;
}

std::string windows_1252_to_utf8(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  // The cast to unsigned char matters where char is signed: E9 would otherwise be negative.
  for (const char byte : bytes)
    append_utf8(utf8, windows_1252_char(static_cast<unsigned char>(byte)));
  return utf8;
}

std::optional<std::string> utf8_to_windows_1252(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t at = 0, length; at < utf8.size(); at += length) {
    const Utf8Char decoded = decode_utf8(utf8, at);
    length = decoded.length;
    if (length == 0)
      return std::nullopt;
    const char32_t c = decoded.code_point;
    // U+0080-U+009F must go through the table, where U+0081 is found but U+0080 is not.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes += static_cast<char>(c);
      continue;
    }
    const auto* found =
        std::find(std::begin(windows_1252_high_controls), std::end(windows_1252_high_controls), c);
    if (found == std::end(windows_1252_high_controls))
      return std::nullopt;
    // The position gives the byte: U+20AC at 0 is 0x80, U+0178 at 31 is 0x9F.
    bytes += static_cast<char>(0x80 + (found - std::begin(windows_1252_high_controls)));
  }
  return bytes;
}

}  // namespace vcl
