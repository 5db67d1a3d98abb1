// The main window on a screen of 144 dots per inch: the offscreen platform configured by
// dense_screen.json, which the test's runner names.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTest>

#include "app/tests/qt_window.h"

namespace {

using namespace qt_window;

TEST(QtDenseScreen, PositionsSizesAndFontsScaleButPicturesDoNot) {
  run_shown([&] {
    ASSERT_EQ(vcl::backend::screen_pixels_per_inch(), 144);
    const auto& layout = histogram::reference::stored_layout_at_144_dpi;
    EXPECT_EQ(widget(Form1).frameGeometry(), rect_of(layout.Form1));
    const struct {
      const vcl::TControl* control;
      histogram::reference::Bounds bounds;
    } scaled[] = {
        {Form1->Image1, layout.Image1},
        {Form1->Image2, layout.Image2},
        {Form1->Button1, layout.Button1},
        {Form1->Memo1, layout.Memo1},
    };
    for (const auto& s : scaled)
      EXPECT_EQ(widget(s.control).geometry(), rect_of(s.bounds)) << s.control->Name;
    EXPECT_EQ(QFontInfo(widget(Form1->Button1).font()).pixelSize(), 17);

    // The source picture keeps its size in the larger view, the form showing around it.
    const QImage image1 = shown(Form1->Image1);
    const auto source = source_picture();
    EXPECT_EQ(image1.pixel(340, 292) & 0xFFFFFF, source.rgb(340, 292));
    EXPECT_EQ(image1.pixel(341, 0), qRgb(192, 192, 192));
    EXPECT_EQ(image1.pixel(0, 293), qRgb(192, 192, 192));

    // The Start action scans all of the larger Image1; the points off the picture count for
    // nothing, so the chart is the same as at 96 dots per inch.
    QTest::mouseClick(&widget(Form1->Button1), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shows_chart(shown(Form1->Image2), qRgb(192, 192, 192)));
  });
}

}  // namespace
