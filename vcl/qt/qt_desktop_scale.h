#pragma once

#include <QScreen>
#include <QString>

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

}  // namespace vcl::qt
