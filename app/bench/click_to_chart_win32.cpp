// From a click on Start to the chart painted, on Win32 under Wine: `program N` shows the main
// form and clicks Start N times, each time pumping messages until the chart view has painted
// and GDI has handed the paint on. `bare N` is the yardstick: a bare window's Start button,
// clicked the same way N times, runs the Start action's limit loops on the same pictures and
// asks for the repaint of a bare view that BitBlts the chart from a memory DC. Both buttons are
// the common controls of the program's manifest, pressed and released alike. Timed with
// hyperfine at two counts of clicks (see README), so that the difference is the clicks' own
// time. The bare view's bitmap is a DIB section that the bare Start copies the points the limit
// loops wrote into, as a view that paints from its own copy must.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Unit1.h"
#include "histogram/bench/limit_loops.h"
#include "vcl/core/application.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_native.h"

#include "app/bench/bare_win32_view.h"

namespace {

using vcl::Application;

// Counts the paints a view's window receives, its own procedure wrapped.
class PaintWatch {
 public:
  explicit PaintWatch(HWND view) {
    inner_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&procedure)));
  }

  static int paints() { return paints_; }

  // Delivers messages until the view has painted more than `count` times.
  static void pump_until_painted(int count) {
    MSG message;
    while (paints_ <= count && GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    GdiFlush();
  }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    const LRESULT result = CallWindowProcW(inner_, window, message, w, l);
    paints_ += message == WM_PAINT;
    return result;
  }

  static inline WNDPROC inner_ = nullptr;
  static inline int paints_ = 0;
};

// Presses and releases a button as the user's click does, and delivers messages until the
// chart view has painted once more.
void click(HWND button) {
  const int before = PaintWatch::paints();
  SendMessageW(button, BM_CLICK, 0, 0);
  PaintWatch::pump_until_painted(before);
}

void click_program(int clicks) {
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->CreateHandle();
  // Watched before the form is shown: showing it may paint it at once.
  const PaintWatch chart(vcl::win32::native(*Form1->Image2).window);
  Form1->Show();
  PaintWatch::pump_until_painted(0);
  HWND start = vcl::win32::native(*Form1->Button1).window;
  for (int i = 0; i < clicks; ++i)
    click(start);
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
  histogram::limit::fill_bars(histogram::limit::count_points(start->source), start->chart);
  GdiFlush();
  const std::size_t stride = (std::size_t(start->chart.Width()) * 3 + 3) / 4 * 4;
  for (int y = 0; y < bar_rows; ++y)
    std::memcpy(start->shown + std::size_t(y) * stride, start->chart.ScanLine(y),
                std::size_t(bar_columns) * 3);
  InvalidateRect(start->view, nullptr, FALSE);
  return 0;
}

void click_bare(int clicks) {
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
  const std::size_t stride = (std::size_t(chart.Width()) * 3 + 3) / 4 * 4;
  for (int y = 0; y < chart.Height(); ++y)
    std::memcpy(static_cast<std::uint8_t*>(bits) + std::size_t(y) * stride, chart.ScanLine(y),
                std::size_t(chart.Width()) * 3);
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
  const PaintWatch watch(view);
  ShowWindow(window, SW_SHOW);
  SetFocus(start);
  SendMessageW(start, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  PaintWatch::pump_until_painted(0);
  for (int i = 0; i < clicks; ++i)
    click(start);
  DestroyWindow(window);
  DeleteObject(picture);
  DeleteObject(font);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "program") != 0 && std::strcmp(argv[1], "bare") != 0)) {
    std::fputs("usage: click_to_chart_win32 program|bare CLICKS\n", stderr);
    return 2;
  }
  const int clicks = std::atoi(argv[2]);
  if (std::strcmp(argv[1], "program") == 0)
    click_program(clicks);
  else
    click_bare(clicks);
  return 0;
}
