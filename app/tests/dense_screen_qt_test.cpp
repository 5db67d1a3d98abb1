// The main window on a screen of 144 device pixels an inch, however the desktop asks for it: a
// logical density of 144 (dense_screen.json), or 96 (scaled_screen.json) with the scale factors
// a desktop with display scaling exports. The test's runner names the screen and the factors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QTest>

#include "app/tests/qt_window.h"

namespace {

using namespace qt_window;

TEST(QtDenseScreen, PositionsSizesAndFontsScaleButPicturesDoNot) {
  run_shown([&] {
    ASSERT_EQ(vcl::backend::screen_pixels_per_inch(), 144);
    const auto& layout = form_layout::stored_layout_at_144_dpi;
    EXPECT_EQ(widget(Form1).devicePixelRatioF(), 1.0) << "Qt magnifies nothing itself";
    EXPECT_EQ(widget(Form1).frameGeometry(), rect_of(layout.Form1));
    expect_controls_at(layout);
    EXPECT_EQ(QFontInfo(widget(Form1->Button1).font()).pixelSize(), 17);

    // The source picture keeps its size in the larger view, point for point, the form showing
    // around it.
    const QRgb form = QApplication::palette().color(QPalette::Window).rgb();
    const QImage image1 = shown(Form1->Image1);
    ASSERT_EQ(image1.size(), QSize(512, 440));
    EXPECT_TRUE(shows_source(image1, form));

    // The Start action scans all of the larger Image1; the points off the picture count for
    // nothing, so the chart is the same as at 96 dots per inch.
    QTest::mouseClick(&widget(Form1->Button1), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shows_chart(shown(Form1->Image2), form));
  });
}

}  // namespace
