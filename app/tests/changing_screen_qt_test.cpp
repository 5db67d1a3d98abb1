// The main window moved between screens of 96, 144 and 192 dots per inch: the offscreen
// platform configured by three_screens.json, which the test's runner names. The first screen,
// of 96, is the primary one, which the window opens on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>

#include "app/tests/qt_window.h"

namespace {

using namespace qt_window;
using form_layout::Layout;
using form_layout::stored_layout;
using form_layout::stored_layout_at_144_dpi;
using form_layout::stored_layout_at_192_dpi;

QScreen& screen_named(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == name)
      return *screen;
  }
  throw std::runtime_error("no screen " + name.toStdString());
}

TEST(QtChangingScreen, EachScreensDensityLaysTheFormOutAgainFromItsStoredLayout) {
  run_shown([&] {
    QWidget& window = widget(Form1);
    ASSERT_EQ(window.screen()->name(), "one");
    EXPECT_EQ(window.frameGeometry(), rect_of(stored_layout.Form1));
    expect_controls_at(stored_layout);
    const QRgb form = QApplication::palette().color(QPalette::Window).rgb();
    // From 1.5 to 2 the last layout's figures would round away from the stored ones
    // (113 * 4 / 3 is 151, not 150), and back at 1 they would have drifted.
    const struct {
      const char* screen;
      int density;
      const Layout& layout;
      int font_pixels;
    } moves[] = {
        {"one_and_a_half", 144, stored_layout_at_144_dpi, 17},
        {"two", 192, stored_layout_at_192_dpi, 22},
        {"one", 96, stored_layout, 11},
        {"two", 192, stored_layout_at_192_dpi, 22},
    };
    int previous = 96;
    for (const auto& move : moves) {
      QScreen& target = screen_named(move.screen);
      const QSize before = window.frameGeometry().size();
      // As the user drags it there: the window system tells of the new screen once the
      // window's centre is on it.
      window.move(target.geometry().topLeft() + QPoint(40, 30));
      settle();
      const std::string on = std::string(" on ") + move.screen;
      ASSERT_EQ(window.screen(), &target) << on;
      EXPECT_EQ(Form1->PixelsPerInch, move.density) << on;
      expect_controls_at(move.layout, on);
      EXPECT_EQ(QFontInfo(widget(Form1->Button1).font()).pixelSize(), move.font_pixels) << on;
      const auto to_density = [&](int pixels) {
        return int(std::lround(double(pixels) * move.density / previous));
      };
      EXPECT_EQ(window.frameGeometry().size(),
                QSize(to_density(before.width()), to_density(before.height())))
          << "the window scaled with the density" << on;
      EXPECT_TRUE(target.availableGeometry().contains(window.frameGeometry())) << on;
      EXPECT_TRUE(shows_source(shown(Form1->Image1), form)) << "at natural size" << on;
      previous = move.density;
    }
    // Start scans Image1 at its doubled size, and draws the exact chart.
    QTest::mouseClick(&widget(Form1->Button1), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shows_chart(shown(Form1->Image2), form));
  });
}

}  // namespace
