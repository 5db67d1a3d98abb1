#pragma once

#include <QRect>
#include <QWidget>

namespace vcl::qt {

// The core works in device pixels. Qt places widgets in its own units: device pixels divided by
// the ratio the window system draws a window at, which is 1 on X11 (the scale factors taken
// out) and 2 on a Wayland output the compositor doubles.
int to_qt_units(int device_pixels, const QWidget& widget);
QRect to_qt_units(const QRect& device_pixels, const QWidget& widget);
QRect to_device_pixels(const QRect& qt_units, const QWidget& widget);

}  // namespace vcl::qt
