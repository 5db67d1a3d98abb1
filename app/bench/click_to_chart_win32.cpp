// From a click on Start to the chart on screen, on Win32 under Wine, each click timed in
// process: `program N` shows the main form, clicks Start once, then times N more clicks on the
// chart so drawn. `bare N` is the yardstick: a bare window's Start button runs the Start
// action's limit loops on the same pictures, copies the points they wrote into the DIB section
// of a bare view and asks for the repaint of what it copied, which the view BitBlts from a
// memory DC. Both buttons are the common controls of the program's manifest, pressed and
// released alike with BM_CLICK. `program-white N` and `bare-white N` give the white chart back
// before each click and let the loop paint it, outside the timing, so that each click changes
// the chart on screen. Prints each click's time in microseconds, one a line; click_to_chart.sh
// runs the four in interleaved rounds.
//
// The program's view compares the rows a click changed with its copy, copies only the bytes
// that differ and repaints only the rectangle around them, so a click on a drawn chart repaints
// nothing; the bare view, which keeps no record of what changed, copies and repaints the bars
// all the same. Since each call to Wine's server is dear, the program's view takes a click's
// change as the click's handler returns rather than through a message to itself
// (win32_image_view.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "app/Unit1.h"
#include "histogram/bench/limit_loops.h"
#include "vcl/core/application.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_native.h"

#include "app/bench/bare_win32_view.h"

namespace {

using vcl::Application;

// Delivers what is pending, paints included, until the queue is empty. Under Wine the empty
// queue's peek, as the program's loop goes idle, hands the windows' drawn surfaces to the X
// server.
void settle() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A point of the screen, read back: the X server answers only once it has drawn all that it
// was sent before, the views' paints included.
COLORREF screen_point(POINT at) {
  HDC screen = GetDC(nullptr);
  const COLORREF point = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return point;
}

// The chart view's lower left point on the screen: the base of the first bar, black once the
// chart is drawn.
POINT bar_base(HWND view) {
  POINT at{0, histogram::base_row};
  ClientToScreen(view, &at);
  return at;
}

double seconds_per_tick() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1.0 / double(frequency.QuadPart);
}

std::int64_t now() {
  LARGE_INTEGER ticks;
  QueryPerformanceCounter(&ticks);
  return ticks.QuadPart;
}

// One click: the button pressed and released as the user's click does, until the loop has
// delivered all it brought and the screen has what was painted. Returns its microseconds, or
// a negative number when the chart's first bar is not on the screen after it.
double timed_click(HWND button, HWND view) {
  static const double tick = seconds_per_tick();
  const POINT base = bar_base(view);
  const std::int64_t start = now();
  SendMessageW(button, BM_CLICK, 0, 0);
  settle();
  const COLORREF shown = screen_point(base);
  const double us = double(now() - start) * tick * 1e6;
  return shown == RGB(0, 0, 0) ? us : -1.0;
}

// Clicks `clicks` times, each after `before` (outside the timing), and prints each click's
// time. Returns whether every click left the chart on the screen.
template <typename Before>
bool time_clicks(int clicks, HWND button, HWND view, Before before) {
  for (int i = 0; i < clicks; ++i) {
    before();
    const double us = timed_click(button, view);
    if (us < 0) {
      std::fputs("the chart is not on the screen after a click\n", stderr);
      return false;
    }
    std::printf("%.1f\n", us);
  }
  return true;
}

bool click_program(int clicks, bool on_white) {
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->Show();
  settle();
  vcl::TBitmap white;
  white.Assign(Form1->Image2->Picture.Bitmap);
  HWND start = vcl::win32::native(*Form1->Button1).window;
  HWND view = vcl::win32::native(*Form1->Image2).window;
  // The first click, untimed: the chart that the later ones find.
  if (timed_click(start, view) < 0)
    return false;
  return time_clicks(clicks, start, view, [&] {
    if (on_white) {
      Form1->Image2->Picture.Bitmap.Assign(white);
      settle();
      screen_point(bar_base(view));
    }
  });
}

// What the bare window's Start button does.
struct BareStart {
  const vcl::TImage& source;
  vcl::TBitmap& chart;
  HWND view;
  // The view's DIB section: rows top-down, padded to 4 bytes.
  std::uint8_t* shown;
};

// The bars' columns and rows: what the limit loops write.
constexpr int bar_columns = 256;
constexpr int bar_rows = histogram::base_row + 1;

LRESULT CALLBACK bare_form_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_COMMAND || HIWORD(w) != BN_CLICKED)
    return DefWindowProcW(window, message, w, l);
  const auto* start = reinterpret_cast<const BareStart*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  histogram::limit::fill_bars(histogram::limit::count_in_column_order(start->source), start->chart);
  GdiFlush();
  const std::size_t stride = (std::size_t(start->chart.Width()) * 3 + 3) / 4 * 4;
  for (int y = 0; y < bar_rows; ++y)
    std::memcpy(start->shown + std::size_t(y) * stride, start->chart.ScanLine(y),
                std::size_t(bar_columns) * 3);
  const RECT copied{0, 0, bar_columns, bar_rows};
  InvalidateRect(start->view, &copied, FALSE);
  return 0;
}

bool click_bare(int clicks, bool on_white) {
  Application->Initialize();
  Application->CreateForm(Form1);
  const vcl::TImage& source = *Form1->Image1;
  vcl::TBitmap& chart = Form1->Image2->Picture.Bitmap;

  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW view_class{};
  view_class.lpfnWndProc = bare_view_procedure;
  view_class.hInstance = instance;
  view_class.lpszClassName = L"BareView";
  RegisterClassW(&view_class);
  WNDCLASSW form_class{};
  form_class.lpfnWndProc = bare_form_procedure;
  form_class.hInstance = instance;
  form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form_class.lpszClassName = L"BareForm";
  RegisterClassW(&form_class);
  HWND window = CreateWindowExW(0, L"BareForm", L"Form1", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                223, 124, 771, 558, nullptr, nullptr, instance, nullptr);
  HWND view = CreateWindowExW(0, L"BareView", L"", WS_CHILD | WS_VISIBLE, 400, 11, 329, 505, window,
                              nullptr, instance, nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = chart.Width();
  info.bmiHeader.biHeight = -chart.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const auto show_whole_chart = [&] {
    const std::size_t stride = (std::size_t(chart.Width()) * 3 + 3) / 4 * 4;
    for (int y = 0; y < chart.Height(); ++y)
      std::memcpy(static_cast<std::uint8_t*>(bits) + std::size_t(y) * stride, chart.ScanLine(y),
                  std::size_t(chart.Width()) * 3);
    InvalidateRect(view, nullptr, FALSE);
  };
  show_whole_chart();
  SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
  const BareStart what_start_does{source, chart, view, static_cast<std::uint8_t*>(bits)};
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&what_start_does));
  // The program's button: its font, the focus, and with it the default button's frame.
  HWND start =
      CreateWindowExW(0, L"BUTTON", L"Start", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                      16, 304, 75, 25, window, nullptr, instance, nullptr);
  HFONT font =
      CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
  SendMessageW(start, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  ShowWindow(window, SW_SHOW);
  SetFocus(start);
  SendMessageW(start, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  settle();
  vcl::TBitmap white;
  white.Assign(chart);
  const bool shown = timed_click(start, view) >= 0 && time_clicks(clicks, start, view, [&] {
                       if (on_white) {
                         chart.Assign(white);
                         show_whole_chart();
                         settle();
                         screen_point(bar_base(view));
                       }
                     });
  DestroyWindow(window);
  DeleteObject(picture);
  DeleteObject(font);
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  const bool on_white = mode.ends_with("-white");
  const std::string_view kind = mode.substr(0, mode.size() - (on_white ? 6 : 0));
  if (kind != "program" && kind != "bare") {
    std::fputs("usage: click_to_chart_win32 program|program-white|bare|bare-white CLICKS\n",
               stderr);
    return 2;
  }
  const int clicks = std::atoi(argv[2]);
  const bool shown =
      kind == "bare" ? click_bare(clicks, on_white) : click_program(clicks, on_white);
  return shown ? 0 : 1;
}
