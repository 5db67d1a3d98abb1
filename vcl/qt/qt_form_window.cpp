#include "vcl/qt/qt_form_window.h"

#include <QCloseEvent>

#include "vcl/core/events.h"

namespace vcl::qt {

FormWindow::FormWindow(TForm& form) : form_(form) {}

QMargins FormWindow::frame_margins() const {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

void FormWindow::place() {
  placed_with_ = frame_margins();
  const QRect outer(form_.Left, form_.Top, form_.Width, form_.Height);
  if (placed_with_.isNull()) {
    // Not framed yet: Qt asks the window manager to put the frame, when there is one, where
    // the window is moved to.
    move(outer.topLeft());
    resize(outer.size());
  } else {
    setGeometry(outer.marginsRemoved(placed_with_));
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (events::close_requested(form_))
    event->accept();
  else
    event->ignore();
}

bool FormWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The frame changes only when the window manager frames the window, not when the user
  // resizes it, so this never undoes the user's size.
  const bool may_be_framed = event->type() == QEvent::Move || event->type() == QEvent::Show;
  if (may_be_framed && !isMaximized() && !isFullScreen() && frame_margins() != placed_with_)
    place();
  return handled;
}

}  // namespace vcl::qt
