// The main window on Win32 while the desktop changes under it: a move onto a monitor of another
// density, told by WM_DPICHANGED as the system tells a per-monitor aware program, and a change
// of the system colours. Run under Wine.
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

// SetSysColors tells every top-level window; the form and the text box repaint in the new
// colours while the window is open. The old colours come back afterwards, as the change is
// the whole desktop's.
TEST(Win32ChangingDesktop, NewSystemColoursRepaintTheOpenForm) {
  const int changed[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOWTEXT};
  const COLORREF before[] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW),
                             GetSysColor(COLOR_WINDOWTEXT)};
  const COLORREF after[] = {RGB(10, 120, 200), RGB(250, 240, 200), RGB(90, 0, 0)};
  run_shown([&] {
    ASSERT_NE(painted(Form1).at(2, 2), as_painted(after[0]));
    SetSysColors(3, changed, after);
    settle();
    EXPECT_EQ(painted(Form1).at(2, 2), as_painted(after[0])) << "the form's button face";
    // Where the source picture does not reach, the view shows the form's new colour.
    Form1->Image1->Width = 400;
    settle();
    EXPECT_EQ(painted(Form1->Image1).at(380, 10), as_painted(after[0]));
    HWND memo = window_of(Form1->Memo1);
    HDC dc = GetDC(memo);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window_of(Form1), WM_CTLCOLOREDIT,
                                                       reinterpret_cast<WPARAM>(dc), LPARAM(memo)));
    const COLORREF text = GetTextColor(dc);
    ReleaseDC(memo, dc);
    LOGBRUSH described{};
    ASSERT_TRUE(brush != nullptr && GetObjectW(brush, sizeof described, &described));
    EXPECT_EQ(described.lbColor, after[1]) << "the text box's background";
    EXPECT_EQ(text, after[2]) << "the text box's text";
  });
  SetSysColors(3, changed, before);
}

}  // namespace
