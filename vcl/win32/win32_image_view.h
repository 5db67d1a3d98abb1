#pragma once

#include <cstdint>

#include <windows.h>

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

namespace win32 {

// The window class of picture views, registered by the session with this procedure.
inline constexpr wchar_t image_class[] = L"TImage";
LRESULT CALLBACK image_procedure(HWND window, UINT message, WPARAM w, LPARAM l);

}  // namespace win32
}  // namespace vcl
