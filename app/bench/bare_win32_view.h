#pragma once

#include <windows.h>

// The window procedure of the bare Win32 yardsticks' picture views: each paints the bitmap
// kept in its window's user data with BitBlt from a memory DC.
inline LRESULT CALLBACK bare_view_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_PAINT)
    return DefWindowProcW(window, message, w, l);
  const auto picture = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(window, GWLP_USERDATA));
  BITMAP size;
  GetObjectW(picture, sizeof size, &size);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HDC memory = CreateCompatibleDC(dc);
  const HGDIOBJ before = SelectObject(memory, picture);
  BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, before);
  DeleteDC(memory);
  EndPaint(window, &paint);
  return 0;
}
