#pragma once

#include <QRect>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace vcl::qt {

// The scale a desktop with display scaling asks of Qt through the environment
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS). Qt would apply it even with its own high-density
// scaling off, magnifying a layout the core has scaled already; so the backend takes it out of
// the environment before Qt starts and folds it into the screen's density instead, which keeps
// one device pixel to each point of a picture.
class DesktopScale {
 public:
  // Reads the factors and removes them from the environment; call before the QApplication.
  static DesktopScale take_from_environment();

  // The factor of `screen`, one where none was asked for.
  double factor(const QScreen& screen) const;

 private:
  double global_ = 1.0;
  // As the variable has it: factors by screen order, or name=factor pairs, separated by ';'.
  QString screens_;
};

// The core works in device pixels. Qt places widgets in its own units: device pixels divided by
// the ratio the window system draws a window at, which is 1 on X11 (the scale factors taken
// out) and 2 on a Wayland output the compositor doubles.
int to_qt_units(int device_pixels, const QWidget& widget);
QRect to_qt_units(const QRect& device_pixels, const QWidget& widget);
QRect to_device_pixels(const QRect& qt_units, const QWidget& widget);

}  // namespace vcl::qt
