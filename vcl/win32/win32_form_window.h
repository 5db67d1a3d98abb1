#pragma once

#include <windows.h>

namespace vcl::win32 {

// The window class of forms, registered by the session with this procedure.
inline constexpr wchar_t form_class[] = L"TForm";
LRESULT CALLBACK form_procedure(HWND window, UINT message, WPARAM w, LPARAM l);

}  // namespace vcl::win32
