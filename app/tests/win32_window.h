#pragma once

// What the tests of the main window on Win32 share: the window's native windows, a way to let
// the loop deliver what is pending, and what a view paints.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/tests/main_form_layout.h"
#include "app/tests/stored_form_layout.h"
#include "histogram/tests/reference_chart.h"
#include "vcl/core/application.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_native.h"

namespace win32_window {

inline HWND window_of(const vcl::TControl* control) {
  return vcl::win32::native(*control).window;
}

// Delivers what is pending, paints included, as the program's loop does.
inline void settle() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(int(message.wParam));
      return;
    }
    HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (top != nullptr && IsDialogMessageW(top, &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A function for a thread timer, which whatever loop is running calls once it is idle.
inline std::vector<std::function<void()>> timer_actions;
inline void CALLBACK run_timer_action(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::function<void()> action = std::move(timer_actions.front());
  timer_actions.erase(timer_actions.begin());
  action();
}
inline void when_idle(std::function<void()> action) {
  timer_actions.push_back(std::move(action));
  SetTimer(nullptr, 0, 0, run_timer_action);
}

// Creates the main form and runs the program's loop with it; inside the loop, once the window
// is on screen, does `while_shown`, then closes the window as the user would.
inline void run_shown(const std::function<void()>& while_shown) {
  vcl::Application->DestroyForms();
  vcl::Application->Initialize();
  vcl::Application->CreateForm(Form1);
  when_idle([&] {
    settle();
    while_shown();  // a failed assertion returns from here, and the window still closes
    SendMessageW(window_of(Form1), WM_CLOSE, 0, 0);
  });
  vcl::Application->Run();
  EXPECT_TRUE(vcl::Application->Terminated());
  vcl::Application->DestroyForms();
}

inline BOOL CALLBACK find_error_box(HWND window, LPARAM found) {
  wchar_t name[16];
  GetClassNameW(window, name, 16);
  if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window))
    return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Reads the error box's caption and text, and presses its OK.
inline void read_and_close_error_box(std::wstring& caption, std::wstring& text) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), find_error_box, reinterpret_cast<LPARAM>(&box));
  ASSERT_NE(box, nullptr) << "no error box";
  wchar_t buffer[256];
  GetWindowTextW(box, buffer, 256);
  caption = buffer;
  GetDlgItemTextW(box, 0xFFFF, buffer, 256);
  text = buffer;
  SendMessageW(box, WM_COMMAND, IDOK, 0);
}

// A colour as a view paints it: 0xRRGGBB.
inline std::uint32_t as_painted(COLORREF c) {
  return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// The points a view paints, top-down, as 0xRRGGBB.
struct Painted {
  int width = 0, height = 0;
  std::vector<std::uint32_t> points;
  std::uint32_t at(int x, int y) const { return points[std::size_t(y) * std::size_t(width) + x]; }
};

inline Painted painted(const vcl::TControl* view) {
  RECT client;
  GetClientRect(window_of(view), &client);
  Painted result{client.right, client.bottom, {}};
  BITMAPINFO info{};
  info.bmiHeader = {
      sizeof info.bmiHeader, result.width, -result.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, target);
  SendMessageW(window_of(view), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(window_of(view), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  const auto* bgrx = static_cast<const std::uint32_t*>(bits);
  result.points.assign(bgrx, bgrx + std::size_t(result.width) * std::size_t(result.height));
  for (std::uint32_t& p : result.points)
    p &= 0xFFFFFF;
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
  return result;
}

inline histogram::reference::StoredBmp source_picture() {
  return histogram::reference::StoredBmp(std::string(RESOURCES_DIR) + "/source.bmp");
}

// The chart view shows the source picture's chart from its top-left corner, and the form's
// colour `form` wherever the view reaches past the chart picture.
inline void expect_chart_shown(const Painted& chart, std::uint32_t form) {
  const histogram::reference::ReferenceChart expected(source_picture());
  for (int y = 0; y < chart.height; ++y) {
    for (int x = 0; x < chart.width; ++x) {
      const bool inside = x < expected.width && y < expected.height;
      const std::uint32_t want = !inside ? form : expected.is_black(x, y) ? 0u : 0xFFFFFFu;
      ASSERT_EQ(chart.at(x, y), want) << x << "," << y;
    }
  }
}

// A window's rectangle: left, top, right, bottom.
struct Box {
  long left, top, right, bottom;
  bool operator==(const Box&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
  }
};

inline Box box_of(const form_layout::Bounds& b) {
  return {b.left, b.top, b.right(), b.bottom()};
}

inline Box outer_box(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

inline Box bounds_in_parent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

// Expects every control of the main form at its bounds in `layout`; `when` ends each message.
inline void expect_controls_at(const form_layout::Layout& layout, const std::string& when = "") {
  for (const auto& [control, bounds] : main_form_layout::controls_at(layout))
    EXPECT_EQ(bounds_in_parent(window_of(control)), box_of(bounds)) << control->Name << when;
}

}  // namespace win32_window
