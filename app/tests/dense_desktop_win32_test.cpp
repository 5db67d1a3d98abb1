// The main window on Win32 at 144 dots per inch, the density the test's runner sets in the Wine
// prefix's registry before it starts this program.
#include <gtest/gtest.h>

#include "app/tests/win32_window.h"

namespace {

using namespace win32_window;
using form_layout::stored_layout_at_144_dpi;

TEST(Win32DenseDesktop, PositionsSizesAndFontsScaleButPicturesDoNot) {
  run_shown([] {
    ASSERT_EQ(vcl::backend::screen_pixels_per_inch(), 144);
    const auto& layout = stored_layout_at_144_dpi;
    // At its scaled place where the work area has room for it there, else moved inside.
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const Box outer = outer_box(window_of(Form1));
    EXPECT_EQ(outer.right - outer.left, layout.Form1.width);
    EXPECT_EQ(outer.bottom - outer.top, layout.Form1.height);
    EXPECT_TRUE(outer.left >= area.left && outer.top >= area.top && outer.right <= area.right &&
                outer.bottom <= area.bottom)
        << outer;
    if (layout.Form1.right() <= area.right && layout.Form1.bottom() <= area.bottom) {
      EXPECT_EQ(outer, box_of(layout.Form1));
    }
    expect_controls_at(layout);

    auto font = reinterpret_cast<HFONT>(SendMessageW(window_of(Form1->Button1), WM_GETFONT, 0, 0));
    LOGFONTW described{};
    ASSERT_TRUE(font != nullptr && GetObjectW(font, sizeof described, &described));
    EXPECT_EQ(described.lfHeight, -17);

    // The source picture keeps its size in the larger view, point for point, the form showing
    // around it.
    const auto source = source_picture();
    const Painted image1 = painted(Form1->Image1);
    ASSERT_EQ(image1.width, layout.Image1.width);
    for (int y = 0; y < 293; ++y) {
      for (int x = 0; x < 341; ++x)
        ASSERT_EQ(image1.at(x, y), source.rgb(x, y)) << x << "," << y;
    }
    const std::uint32_t form = as_painted(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(image1.at(341, 0), form);
    EXPECT_EQ(image1.at(0, 293), form);

    // The Start action scans all of the larger Image1; the points off the picture count for
    // nothing, so the chart is the same as at 96 dots per inch.
    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    expect_chart_shown(painted(Form1->Image2), form);
  });
}

}  // namespace
