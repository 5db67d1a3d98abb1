#pragma once

#include <windows.h>

// Ends a start-up measurement on Win32: once `view` has been painted for the first time, and
// GDI has handed the paint on, calls `quit`. The view's window procedure is wrapped for that.
class QuitAfterFirstPaint {
 public:
  QuitAfterFirstPaint(HWND view, void (*quit)()) {
    quit_ = quit;
    inner_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure)));
  }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    const LRESULT result = CallWindowProcW(inner_, window, message, w, l);
    if (message == WM_PAINT && !seen_) {
      seen_ = true;
      GdiFlush();
      quit_();
    }
    return result;
  }

  static inline WNDPROC inner_ = nullptr;
  static inline void (*quit_)() = nullptr;
  static inline bool seen_ = false;
};
