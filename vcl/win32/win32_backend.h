#pragma once

#include <cstdint>
#include <string>

#include "vcl/core/backend.h"
#include "vcl/core/control.h"

// After the core's headers: <windows.h> defines some of the core's names, such as
// DEFAULT_CHARSET, as macros of the same values.
#include <windows.h>

// What the files of the Win32 backend share.
namespace vcl {

namespace win32 {

// A picture as the screen takes it: a device-independent bitmap section with rows top-down
// and padded to 4 bytes, which a paint copies to the window as it is. Its points from the
// top-left corner to current_width x current_height hold the picture as it is; the others may
// be stale.
struct ScreenPicture {
  ScreenPicture() = default;
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;
  ~ScreenPicture() {
    if (bitmap != nullptr)
      DeleteObject(bitmap);
  }
  HBITMAP bitmap = nullptr;
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int current_width = 0;
  int current_height = 0;
};

}  // namespace win32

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
  // A picture view's picture as last put on screen.
  win32::ScreenPicture shown;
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
