#pragma once

#include <cstdint>

#include "vcl/core/screen_copy.h"

#include <windows.h>

namespace vcl {
namespace win32 {

// A picture as the screen takes it: a device-independent bitmap section with rows top-down
// and padded to 4 bytes, which a paint copies to the window as it is; `copy` says which of its
// points are current.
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
  ScreenCopy copy;
};

}  // namespace win32

namespace win32 {

// The window class of picture views, registered by the session with this procedure.
inline constexpr wchar_t image_class[] = L"TImage";
LRESULT CALLBACK image_procedure(HWND window, UINT message, WPARAM w, LPARAM l);

}  // namespace win32
}  // namespace vcl
