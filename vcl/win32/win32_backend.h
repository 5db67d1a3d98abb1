#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/core/backend.h"
#include "vcl/core/control.h"

// After the core's headers: <windows.h> defines some of the core's names, such as
// DEFAULT_CHARSET, as macros of the same values.
#include <windows.h>

// What the files of the Win32 backend share.
namespace vcl {

struct backend::Native {
  HWND window = nullptr;
  backend::ControlOfKind control;
  // A hidden label just before a window with no caption of its own, which screen readers
  // announce it by.
  HWND label = nullptr;
  // What the control draws with; the native object owns these GDI objects.
  HFONT font = nullptr;
  HBRUSH background = nullptr;
  COLORREF text_color = 0;
  HICON icon = nullptr;
  // The system's own procedure of a system control whose messages pass through ours first.
  WNDPROC system_procedure = nullptr;
  // A picture's rows padded to 4 bytes, as the device-independent bitmap calls take them.
  std::vector<std::uint8_t> padded_rows;
};

namespace win32 {

// The window classes of forms and picture views, registered by the session.
inline constexpr wchar_t form_class[] = L"TForm";
inline constexpr wchar_t image_class[] = L"TImage";

LRESULT CALLBACK form_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT CALLBACK image_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT CALLBACK memo_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
LRESULT CALLBACK button_procedure(HWND window, UINT message, WPARAM w, LPARAM l);

// Raises when no session is open.
HINSTANCE require_session();
// The native object a window was made for, or null for a window of no control.
backend::Native* native_of(HWND window);
backend::Native& native(const TControl& control);

// A plain colour is a colour reference already: red in the low byte.
inline COLORREF colour_ref(TColor color) {
  return static_cast<COLORREF>(ColorToRGB(color));
}

std::wstring wide(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

}  // namespace win32
}  // namespace vcl
