// The main window on Win32: real windows, messages and paints, run under Wine on the build
// machine.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/tests/failing_chart.h"
#include "histogram/tests/reference_chart.h"
#include "vcl/core/application.h"
#include "vcl/core/exceptions.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_backend.h"

namespace {

using vcl::Application;

HWND window_of(const vcl::TControl* control) {
  return vcl::win32::native(*control).window;
}

// Delivers what is pending, paints included, as the program's loop does.
void settle() {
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
std::vector<std::function<void()>> timer_actions;
void CALLBACK run_timer_action(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::function<void()> action = std::move(timer_actions.front());
  timer_actions.erase(timer_actions.begin());
  action();
}
void when_idle(std::function<void()> action) {
  timer_actions.push_back(std::move(action));
  SetTimer(nullptr, 0, 0, run_timer_action);
}

// Creates the main form and runs the program's loop with it; inside the loop, once the window
// is on screen, does `while_shown`, then closes the window as the user would.
void run_shown(const std::function<void()>& while_shown) {
  Application->DestroyForms();
  Application->Initialize();
  Application->CreateForm(Form1);
  when_idle([&] {
    settle();
    while_shown();  // a failed assertion returns from here, and the window still closes
    SendMessageW(window_of(Form1), WM_CLOSE, 0, 0);
  });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  Application->DestroyForms();
}

// The points a view paints, top-down, as 0xRRGGBB.
struct Painted {
  int width = 0, height = 0;
  std::vector<std::uint32_t> points;
  std::uint32_t at(int x, int y) const { return points[std::size_t(y) * std::size_t(width) + x]; }
};

Painted painted(const vcl::TControl* view) {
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

histogram::reference::StoredBmp source_picture() {
  return histogram::reference::StoredBmp(std::string(RESOURCES_DIR) + "/source.bmp");
}

// A window's rectangle: left, top, right, bottom.
struct Box {
  long left, top, right, bottom;
  bool operator==(const Box&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.left << "," << b.top << " to " << b.right << "," << b.bottom;
  }
};

Box outer_box(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

Box bounds_in_parent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right, r.bottom};
}

struct Stored {
  const vcl::TControl* control;
  Box bounds;
  const wchar_t* window_class;
};

std::vector<Stored> stored_controls() {
  return {{Form1->Image1, {8, 8, 349, 301}, L"TImage"},
          {Form1->Image2, {400, 11, 729, 516}, L"TImage"},
          {Form1->Button1, {16, 304, 91, 329}, L"Button"},
          {Form1->Memo1, {112, 312, 281, 481}, L"Edit"}};
}

void expect_stored_bounds(const char* when) {
  for (const Stored& s : stored_controls())
    EXPECT_EQ(bounds_in_parent(window_of(s.control)), s.bounds) << s.control->Name << when;
}

TEST(Win32MainWindow, OpensAtItsStoredPlaceAndSizeWithEveryControlAtItsBoundsAndTheIcon) {
  run_shown([] {
    HWND window = window_of(Form1);
    EXPECT_EQ(outer_box(window), (Box{223, 124, 994, 682})) << "frame and caption included";
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    for (LONG bit : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
      EXPECT_TRUE(style & bit) << std::hex << bit;
    wchar_t text[64];
    GetWindowTextW(window, text, 64);
    EXPECT_EQ(std::wstring(text), L"Form1");
    GetWindowTextW(window_of(Form1->Button1), text, 64);
    EXPECT_EQ(std::wstring(text), L"Start");
    for (const Stored& s : stored_controls()) {
      GetClassNameW(window_of(s.control), text, 64);
      EXPECT_EQ(lstrcmpiW(text, s.window_class), 0) << s.control->Name;
      EXPECT_EQ(GetParent(window_of(s.control)), window) << s.control->Name;
    }
    expect_stored_bounds("");
    auto icon = reinterpret_cast<HICON>(SendMessageW(window_of(Form1), WM_GETICON, ICON_BIG, 0));
    ICONINFO info{};
    ASSERT_TRUE(icon != nullptr && GetIconInfo(icon, &info)) << "the icon MAINICON";
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  });
}

TEST(Win32MainWindow, ShowsTheSourcePictureAndAWhiteChartBeforeStart) {
  run_shown([] {
    const auto source = source_picture();
    const Painted image1 = painted(Form1->Image1);
    ASSERT_EQ(image1.width, 341);
    ASSERT_EQ(image1.height, 293);
    for (int y = 0; y < 293; ++y) {
      for (int x = 0; x < 341; ++x)
        ASSERT_EQ(image1.at(x, y), source.rgb(x, y)) << x << "," << y;
    }
    const Painted image2 = painted(Form1->Image2);
    for (std::uint32_t p : image2.points)
      ASSERT_EQ(p, 0xFFFFFFu);
  });
}

// Counts the paint messages the loop takes for one window.
HWND counted_window = nullptr;
int counted_paints = 0;
LRESULT CALLBACK count_paints(int code, WPARAM w, LPARAM l) {
  const auto* message = reinterpret_cast<const MSG*>(l);
  if (code == HC_ACTION && w == PM_REMOVE && message->message == WM_PAINT &&
      message->hwnd == counted_window) {
    ++counted_paints;
  }
  return CallNextHookEx(nullptr, code, w, l);
}

TEST(Win32MainWindow, AClickDrawsTheChartWithOneRepaintAndASecondClickChangesNothing) {
  run_shown([] {
    counted_window = window_of(Form1->Image2);
    counted_paints = 0;
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, count_paints, nullptr, GetCurrentThreadId());
    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(counted_paints, 1);

    const histogram::reference::ReferenceChart expected(source_picture());
    const Painted after_first = painted(Form1->Image2);
    for (int y = 0; y < after_first.height; ++y) {
      for (int x = 0; x < after_first.width; ++x)
        ASSERT_EQ(after_first.at(x, y), expected.is_black(x, y) ? 0u : 0xFFFFFFu) << x << "," << y;
    }
    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    EXPECT_EQ(painted(Form1->Image2).points, after_first.points);
  });
}

TEST(Win32MainWindow, TabMovesBetweenTheButtonAndTheTextBoxOnlyAndSpaceClicks) {
  run_shown([] {
    int clicks = 0;
    Form1->Button1->OnClick = [&](vcl::TObject*) { ++clicks; };
    EXPECT_EQ(GetFocus(), window_of(Form1->Button1)) << "the first in the tab order";
    const auto press = [](WPARAM key) {
      PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
      PostMessageW(GetFocus(), WM_KEYUP, key, LPARAM(0xC0000000));
      settle();
    };
    press(VK_SPACE);
    EXPECT_EQ(clicks, 1);
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), window_of(Form1->Memo1));
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), window_of(Form1->Button1)) << "the picture views take no focus";
    EXPECT_FALSE(GetWindowLongW(window_of(Form1->Image1), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongW(window_of(Form1->Image2), GWL_STYLE) & WS_TABSTOP);
  });
}

TEST(Win32MainWindow, TypingIntoTheTextBoxChangesItsLinesAndNothingElse) {
  run_shown([] {
    EXPECT_EQ(Form1->Memo1->Lines.lines(), std::vector<std::string>{""});
    const Painted chart_before = painted(Form1->Image2);
    HWND memo = window_of(Form1->Memo1);
    for (wchar_t c : std::wstring(L"glass\rrose"))
      SendMessageW(memo, WM_CHAR, c, 1);
    settle();
    EXPECT_EQ(Form1->Memo1->Lines.lines(), (std::vector<std::string>{"glass", "rose"}));
    EXPECT_EQ(painted(Form1->Image2).points, chart_before.points);
    expect_stored_bounds(" after typing");
  });
}

TEST(Win32MainWindow, ResizingOrMaximizingMovesNoControl) {
  run_shown([] {
    HWND window = window_of(Form1);
    for (const SIZE size : {SIZE{300, 200}, SIZE{1000, 900}}) {
      SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
      settle();
      expect_stored_bounds(" resized");
    }
    ShowWindow(window, SW_MAXIMIZE);
    settle();
    EXPECT_TRUE(IsZoomed(window));
    expect_stored_bounds(" maximized");
  });
}

TEST(Win32MainWindow, ControlsUseTheFormsFontAtItsHeight) {
  run_shown([] {
    for (const vcl::TControl* control : {static_cast<const vcl::TControl*>(Form1->Button1),
                                         static_cast<const vcl::TControl*>(Form1->Memo1)}) {
      auto font = reinterpret_cast<HFONT>(SendMessageW(window_of(control), WM_GETFONT, 0, 0));
      ASSERT_NE(font, nullptr) << control->Name;
      HDC dc = GetDC(window_of(control));
      HGDIOBJ old = SelectObject(dc, font);
      TEXTMETRICW metrics;
      GetTextMetricsW(dc, &metrics);
      SelectObject(dc, old);
      ReleaseDC(window_of(control), dc);
      EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11) << control->Name;
    }
  });
}

BOOL CALLBACK find_error_box(HWND window, LPARAM found) {
  wchar_t name[16];
  GetClassNameW(window, name, 16);
  if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window))
    return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Reads the error box's caption and text, and presses its OK.
void read_and_close_error_box(std::wstring& caption, std::wstring& text) {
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

// The error box runs a loop of its own; an idle action inside it reads and closes the box.
TEST(Win32MainWindow, AFailingHandlerShowsAnErrorBoxAndTheLoopGoesOn) {
  std::wstring box_caption, box_text;
  bool went_on = false;
  run_shown([&] {
    Form1->Button1->OnClick = [](vcl::TObject*) {
      throw vcl::EInvalidGraphic("the picture is damaged");
    };
    when_idle([&] { read_and_close_error_box(box_caption, box_text); });
    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    went_on = IsWindowVisible(window_of(Form1)) != 0;
  });
  EXPECT_EQ(Application->Title, "main_window_win32_test") << "the program's name";
  EXPECT_EQ(vcl::win32::narrow(box_caption), Application->Title);
  EXPECT_EQ(box_text, L"the picture is damaged");
  EXPECT_TRUE(went_on);
}

// The Start action fails half-way: the error box shows the failure, the points drawn stay on
// screen, the program goes on, and the next click draws the whole chart.
TEST(Win32MainWindow, AFailurePartWayThroughStartKeepsWhatWasDrawnAndTheNextClickCompletesIt) {
  run_shown([] {
    const histogram::reference::ReferenceChart expected(source_picture());
    const long fail_at = failing_chart::points_drawn(expected) / 2;
    std::wstring box_caption, box_text;
    {
      const failing_chart::FailingChart failing(*Form1->Image2, int(fail_at));
      when_idle([&] { read_and_close_error_box(box_caption, box_text); });
      SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    }
    settle();
    EXPECT_EQ(vcl::win32::narrow(box_caption), Application->Title);
    EXPECT_EQ(vcl::win32::narrow(box_text), failing_chart::message);
    const Painted partial = painted(Form1->Image2);
    for (int y = 0; y < partial.height; ++y) {
      for (int x = 0; x < partial.width; ++x) {
        const long order = failing_chart::drawing_order(expected, x, y);
        const bool drawn = order >= 0 && order < fail_at;
        ASSERT_EQ(partial.at(x, y), drawn ? 0u : 0xFFFFFFu) << x << "," << y;
      }
    }
    EXPECT_TRUE(IsWindowVisible(window_of(Form1)));

    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    const Painted complete = painted(Form1->Image2);
    for (int y = 0; y < complete.height; ++y) {
      for (int x = 0; x < complete.width; ++x)
        ASSERT_EQ(complete.at(x, y), expected.is_black(x, y) ? 0u : 0xFFFFFFu) << x << "," << y;
    }
  });
}

}  // namespace
