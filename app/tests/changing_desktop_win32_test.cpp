// The main window on Win32 while the desktop changes under it: a move onto a monitor of another
// density, told by WM_DPICHANGED as the system tells a per-monitor aware program (a change of
// the system colours is the window suite's). Run under Wine.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/tests/win32_window.h"

namespace {

using namespace win32_window;
using form_layout::Layout;
using form_layout::stored_layout;
using form_layout::stored_layout_at_144_dpi;
using form_layout::stored_layout_at_192_dpi;

int font_height(const vcl::TControl* control) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(window_of(control), WM_GETFONT, 0, 0));
  LOGFONTW described{};
  if (font == nullptr || !GetObjectW(font, sizeof described, &described))
    return 0;
  return described.lfHeight;
}

Box work_area() {
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return {area.left, area.top, area.right, area.bottom};
}

TEST(Win32ChangingDesktop, EachDensityLaysTheFormOutAgainFromItsStoredLayout) {
  run_shown([] {
    HWND window = window_of(Form1);
    const std::uint32_t form = as_painted(GetSysColor(COLOR_BTNFACE));
    // From 1.5 to 2 the last layout's figures would round away from the stored ones
    // (113 * 4 / 3 is 151, not 150), and back at 1 they would have drifted.
    const struct {
      int density;
      const Layout& layout;
      int font_height;
      Box suggested;
    } moves[] = {
        {144, stored_layout_at_144_dpi, -17, {20, 10, 20 + 1157, 10 + 837}},
        {192, stored_layout_at_192_dpi, -22, {30, 20, 30 + 1542, 20 + 1116}},
        {96, stored_layout, -11, {40, 30, 40 + 771, 30 + 558}},
        {192, stored_layout_at_192_dpi, -22, {30, 20, 30 + 1542, 20 + 1116}},
    };
    for (const auto& move : moves) {
      RECT suggested{move.suggested.left, move.suggested.top, move.suggested.right,
                     move.suggested.bottom};
      SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(move.density, move.density),
                   reinterpret_cast<LPARAM>(&suggested));
      settle();
      const std::string at = " at " + std::to_string(move.density);
      EXPECT_EQ(Form1->PixelsPerInch, move.density) << at;
      expect_controls_at(move.layout, at);
      EXPECT_EQ(font_height(Form1->Button1), move.font_height) << at;
      EXPECT_EQ(font_height(Form1->Memo1), move.font_height) << at;
      // The suggested rectangle, moved and sized to lie inside the work area where it does not.
      const Box area = work_area();
      const Box outer = outer_box(window);
      const bool fits = move.suggested.right <= area.right && move.suggested.bottom <= area.bottom;
      if (fits) {
        EXPECT_EQ(outer, move.suggested) << at;
      }
      EXPECT_TRUE(outer.left >= area.left && outer.top >= area.top && outer.right <= area.right &&
                  outer.bottom <= area.bottom)
          << outer << " inside " << area << at;
      // Image1 shows its picture at natural size, the form around it.
      const auto source = source_picture();
      const Painted image1 = painted(Form1->Image1);
      ASSERT_EQ(image1.width, move.layout.Image1.width) << at;
      for (int y = 0; y < image1.height; ++y) {
        for (int x = 0; x < image1.width; ++x) {
          const bool inside = x < source.width && y < source.height;
          ASSERT_EQ(image1.at(x, y), inside ? source.rgb(x, y) : form) << x << "," << y << at;
        }
      }
    }
    // Start scans all of the doubled Image1 and draws the exact chart.
    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    expect_chart_shown(painted(Form1->Image2), form);
  });
}

}  // namespace
