#pragma once

#include "vcl/core/backend.h"
#include "vcl/core/control.h"

// After the core's headers: <windows.h>, which it brings, defines some of the core's names,
// such as DEFAULT_CHARSET, as macros of the same values.
#include "vcl/win32/win32_image_view.h"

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
  // A form's control that had the focus when the form last went inactive.
  HWND focused = nullptr;
  // A picture view's picture as last put on screen.
  win32::ScreenPicture shown;
};

namespace win32 {

// The native object a window was made for, or null for a window of no control.
backend::Native* native_of(HWND window);
backend::Native& native(const TControl& control);

// Gives the form's window the application's icon (backend::Capabilities::set_icon).
void set_window_icon(TForm& form, const TIcon& icon);

// A plain colour is a colour reference already: red in the low byte.
inline COLORREF colour_ref(TColor color) {
  return static_cast<COLORREF>(ColorToRGB(color));
}

}  // namespace win32
}  // namespace vcl
