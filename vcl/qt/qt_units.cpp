/*
 * Converts lengths and rectangles between device pixels and a widget's units through its ratio,
 * rounding each number on its own.
 */
#include "vcl/qt/qt_units.h"

#include <cmath>

namespace vcl::qt {

int to_qt_units(int device_pixels, const QWidget& widget) {
  return static_cast<int>(std::lround(device_pixels / widget.devicePixelRatioF()));
}

QRect to_qt_units(const QRect& device_pixels, const QWidget& widget) {
  return {to_qt_units(device_pixels.x(), widget), to_qt_units(device_pixels.y(), widget),
          to_qt_units(device_pixels.width(), widget), to_qt_units(device_pixels.height(), widget)};
}

// Rounding can lose a pixel on the way back: at a ratio of 2, 5 device pixels become 3 units, and
// those give 6.
QRect to_device_pixels(const QRect& qt_units, const QWidget& widget) {
  const qreal ratio = widget.devicePixelRatioF();
  const auto device = [ratio](int units) { return static_cast<int>(std::lround(units * ratio)); };
  return {device(qt_units.x()), device(qt_units.y()), device(qt_units.width()),
          device(qt_units.height())};
}

}  // namespace vcl::qt
