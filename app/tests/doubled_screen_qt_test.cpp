// The main window on a screen where every unit of Qt's is two by two device pixels, as on a
// doubled Wayland output: the window's device-pixel ratio is 2, its pictures have twice the
// points, and the screen is 1920 x 1200 in Qt's units.
//
// Qt's offscreen platform stands in for the compositor, its screen (doubled_screen.json, which
// the test's runner names) 3840 x 2400 device pixels, and Qt's own scale factor of 2 makes the
// units: that reaches the screen and the window alike on Qt 6.4 and 6.8. The configuration's
// "dpr" does not: on Qt 6.8 the screen takes it but the window keeps a ratio of 1. The factor
// is set in process, before the window exists, because the program takes QT_SCALE_FACTOR out of
// its environment and counts it as density.
#include <gtest/gtest.h>

#include <QtGui/private/qhighdpiscaling_p.h>
#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>

#include "app/tests/qt_window.h"

namespace {

using namespace qt_window;

TEST(QtDoubledScreen, TheLayoutDoublesInDevicePixelsAndPicturesKeepOnePointAPixel) {
  vcl::Application->Initialize();
  QHighDpiScaling::setGlobalFactor(2);
  run_shown([&] {
    QWidget& window = widget(Form1);
    // Without a doubled window every check below would be one of a plain screen.
    ASSERT_EQ(window.devicePixelRatioF(), 2.0) << "the window is not doubled";
    ASSERT_EQ(window.screen()->devicePixelRatio(), 2.0) << "the screen is not doubled";
    ASSERT_EQ(window.screen()->geometry(), QRect(0, 0, 1920, 1200)) << "in Qt's units";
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
