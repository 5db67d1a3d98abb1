/*
 * Captures both scale variables once, then works out a screen's factor on demand from the saved
 * values and the current screen list, so later changes to the environment have no effect.
 */
#include "vcl/qt/qt_desktop_scale.h"

#include <QGuiApplication>
#include <QList>

namespace vcl::qt {
namespace {

// A factor that is not a positive number is ignored, as Qt ignores it.
double positive_or_one(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok && value > 0 ? value : 1.0;
}

}  // namespace

DesktopScale DesktopScale::take_from_environment() {
  DesktopScale scale;
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
    scale.global_ = positive_or_one(qEnvironmentVariable("QT_SCALE_FACTOR"));
  scale.screens_ = qEnvironmentVariable("QT_SCREEN_SCALE_FACTORS");
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  return scale;
}

double DesktopScale::factor(const QScreen& screen) const {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const qsizetype position = screens.indexOf(const_cast<QScreen*>(&screen));
  const QStringList entries = screens_.split(u';', Qt::SkipEmptyParts);
  double for_screen = 1.0;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const qsizetype equals = entries[i].indexOf(u'=');
    // Without '=', `equals` is -1 and mid(0) takes the whole entry. With "1.5;DP-1=2" the first
    // screen gets 1.5 and DP-1 gets 2; a later match replaces an earlier one.
    if (equals < 0 ? i == position : entries[i].left(equals).trimmed() == screen.name())
      for_screen = positive_or_one(entries[i].mid(equals + 1));
  }
  // The factors multiply: a global 2 and a screen's 1.5 give 3.
  return global_ * for_screen;
}

}  // namespace vcl::qt
