#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

// Ends a start-up measurement: once `view` has been painted for the first time, and the paint
// has reached the window system, calls `quit`.
class QuitAfterFirstPaint : public QObject {
 public:
  QuitAfterFirstPaint(QWidget& view, std::function<void()> quit) : quit_(std::move(quit)) {
    view.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // A zero timer fires when the loop is next idle, after this paint is flushed.
      QTimer::singleShot(0, quit_);
    }
    return false;
  }

 private:
  std::function<void()> quit_;
  bool seen_ = false;
};
