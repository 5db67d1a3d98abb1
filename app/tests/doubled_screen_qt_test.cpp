// The main window on a screen whose window system draws every unit of Qt's on two by two device
// pixels, as a Wayland compositor does on a doubled output: the offscreen platform configured
// by doubled_screen.json, which the test's runner names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QTest>

#include "app/tests/qt_window.h"

namespace {

using namespace qt_window;

TEST(QtDoubledScreen, TheLayoutDoublesInDevicePixelsAndPicturesKeepOnePointAPixel) {
  run_shown([&] {
    QWidget& window = widget(Form1);
    ASSERT_EQ(window.devicePixelRatioF(), 2.0);
    ASSERT_EQ(vcl::backend::screen_pixels_per_inch(), 192);
    EXPECT_EQ(QRect(Form1->Left, Form1->Top, Form1->Width, Form1->Height),
              QRect(446, 248, 1542, 1116))
        << "the form's bounds in device pixels";
    EXPECT_EQ(window.frameGeometry(), QRect(223, 124, 771, 558)) << "in Qt's units";
    const struct {
      const vcl::TControl* control;
      QRect bounds;
    } stored[] = {
        {Form1->Image1, {8, 8, 341, 293}},
        {Form1->Image2, {400, 11, 329, 505}},
        {Form1->Button1, {16, 304, 75, 25}},
        {Form1->Memo1, {112, 312, 169, 169}},
    };
    for (const auto& s : stored)
      EXPECT_EQ(widget(s.control).geometry(), s.bounds) << s.control->Name;
    EXPECT_EQ(QFontInfo(widget(Form1->Button1).font()).pixelSize(), 11) << "22 device pixels";

    // What the view puts on screen, in device pixels: the picture at its natural size.
    const QRgb form = QApplication::palette().color(QPalette::Window).rgb();
    const QImage image1 = shown(Form1->Image1);
    ASSERT_EQ(image1.size(), QSize(682, 586));
    EXPECT_TRUE(shows_source(image1, form));
    QTest::mouseClick(&widget(Form1->Button1), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shows_chart(shown(Form1->Image2), form));

    // The user's moves reach the form in device pixels too.
    window.move(40, 30);
    settle();
    EXPECT_EQ(Form1->Left, 80);
    EXPECT_EQ(Form1->Top, 60);
  });
}

}  // namespace
