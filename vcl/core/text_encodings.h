#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vcl {

// The library keeps text as UTF-8. Wide strings of the form stream are UTF-16, and short
// strings written by older designers hold the ANSI code page, Windows-1252. Every reading of
// UTF-8 goes through decode_utf8, so that all of it agrees on what is UTF-8.

// The UTF-8 character at `at`: its length and code point, or a length of 0 where the bytes start
// none (a stray continuation byte, an overlong form, a surrogate, a value above U+10FFFF, or a
// character cut short).
struct Utf8Char {
  std::size_t length;
  char32_t code_point;
};
Utf8Char decode_utf8(std::string_view text, std::size_t at);
bool is_utf8(std::string_view text);
void append_utf8(std::string& out, char32_t code_point);

// Each byte that starts no UTF-8 character becomes U+FFFD, as does each lone surrogate half.
std::u16string utf8_to_utf16(std::string_view utf8);
std::string utf16_to_utf8(std::u16string_view wide);
bool is_utf16(std::u16string_view wide);  // no lone surrogate half

// Windows-1252 as Windows maps it: the five bytes the code page leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) stand for the control characters of the same numbers, so every byte has
// a character and back.
std::string windows_1252_to_utf8(std::string_view bytes);
// None when a character of `utf8` has no byte in the code page.
std::optional<std::string> utf8_to_windows_1252(std::string_view utf8);

}  // namespace vcl
