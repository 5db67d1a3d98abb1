#pragma once

#include <string>

namespace vcl {

// Wide strings of the form stream are UTF-16; the library keeps text as UTF-8.
bool utf16_to_utf8(const std::u16string& wide, std::string& utf8);
std::u16string utf8_to_utf16(const std::string& utf8);
void append_utf8(std::string& out, char32_t code_point);

}  // namespace vcl
