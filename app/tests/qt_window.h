#pragma once

// What the tests of the main window on Qt share: the window's widgets, and a way to let Qt
// deliver what is pending, paints included.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "app/Unit1.h"
#include "app/tests/main_form_layout.h"
#include "app/tests/stored_form_layout.h"
#include "histogram/tests/reference_chart.h"
#include "vcl/core/application.h"
#include "vcl/qt/qt_native.h"

namespace qt_window {

inline QWidget& widget(const vcl::TControl* control) {
  return vcl::qt::widget_of(*control);
}

inline QRect rect_of(const form_layout::Bounds& bounds) {
  return {bounds.left, bounds.top, bounds.width, bounds.height};
}

// Expects every control of the main form at its bounds in `layout`; `when` ends each message.
inline void expect_controls_at(const form_layout::Layout& layout, const std::string& when = "") {
  for (const auto& [control, bounds] : main_form_layout::controls_at(layout))
    EXPECT_EQ(widget(control).geometry(), rect_of(bounds)) << control->Name << when;
}

// Lets Qt deliver posted events and the paints they cause.
inline void settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// What a widget shows, as the window system would put it on screen.
inline QImage shown(const vcl::TControl* control) {
  return widget(control).grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline histogram::reference::StoredBmp source_picture() {
  return histogram::reference::StoredBmp(std::string(RESOURCES_DIR) + "/source.bmp");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& watched) { watched.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

// Creates the main form from the program's resources and runs the program's loop with it;
// inside the loop, once the window is on screen, does `while_shown`, then closes the window as
// the user would. Returns when Application->Run has.
inline void run_shown(const std::function<void()>& while_shown) {
  vcl::Application->DestroyForms();
  vcl::Application->Initialize();
  vcl::Application->CreateForm(Form1);
  QTimer::singleShot(0, [&] {
    settle();
    while_shown();  // a failed assertion returns from here, and the window still closes
    widget(Form1).close();
  });
  vcl::Application->Run();
  EXPECT_TRUE(vcl::Application->Terminated());
  vcl::Application->DestroyForms();
}

// The top-left points of `view` show the source picture point for point, and every point
// beyond it shows `beyond`.
inline ::testing::AssertionResult shows_source(const QImage& view, QRgb beyond) {
  const auto source = source_picture();
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      const bool inside = x < source.width && y < source.height;
      const QRgb want = inside ? source.rgb(x, y) : beyond & 0xFFFFFF;
      const QRgb found = view.pixel(x, y) & 0xFFFFFF;
      if (found != want) {
        return ::testing::AssertionFailure()
               << "point " << x << "," << y << " is " << std::hex << found << ", not " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Every point of `view` inside the chart picture shows the chart the Start action must draw,
// and every point beyond it shows `beyond`.
inline ::testing::AssertionResult shows_chart(const QImage& view, QRgb beyond) {
  const histogram::reference::ReferenceChart expected(source_picture());
  for (int y = 0; y < view.height(); ++y) {
    for (int x = 0; x < view.width(); ++x) {
      const bool inside = x < expected.width && y < expected.height;
      const QRgb want = !inside                   ? beyond
                        : expected.is_black(x, y) ? qRgb(0, 0, 0)
                                                  : qRgb(255, 255, 255);
      if (view.pixel(x, y) != want) {
        return ::testing::AssertionFailure() << "point " << x << "," << y << " is " << std::hex
                                             << view.pixel(x, y) << ", not " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qt_window
