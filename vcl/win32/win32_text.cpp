/*
 * Bridges std::wstring and the core's UTF-8 converters by copying through std::u16string.
 */
#include "vcl/win32/win32_text.h"

#include "vcl/core/text_encodings.h"

namespace vcl {

std::wstring win32::wide(const std::string& utf8) {
  const std::u16string utf16 = utf8_to_utf16(utf8);
  // Windows wchar_t is 16 bits, so surrogate pairs copy intact.
  return {utf16.begin(), utf16.end()};
}

std::string win32::narrow(const std::wstring& utf16) {
  return utf16_to_utf8(std::u16string(utf16.begin(), utf16.end()));
}

}  // namespace vcl
