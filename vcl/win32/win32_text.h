#pragma once

#include <string>

namespace vcl::win32 {

// The window system's text is UTF-16; the core's is UTF-8. Bytes that are not UTF-8 show as
// U+FFFD, as on every backend (text_encodings.h).
std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

}  // namespace vcl::win32
