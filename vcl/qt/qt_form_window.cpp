#include "vcl/qt/qt_form_window.h"

#include <QCloseEvent>

#include "vcl/core/backend.h"
#include "vcl/qt/qt_units.h"

namespace vcl::qt {

FormWindow::FormWindow(TForm& form) : form_(form) {}

QMargins FormWindow::frame_margins() const {
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

void FormWindow::place() {
  const QMargins frame = frame_margins();
  placed_framed_ = !frame.isNull();
  const QRect outer = to_qt_units(QRect(form_.Left, form_.Top, form_.Width, form_.Height), *this);
  if (!placed_framed_) {
    // Not framed yet: Qt asks the window manager to put the frame, when there is one, where
    // the window is moved to.
    move(outer.topLeft());
    resize(outer.size());
  } else {
    setGeometry(outer.marginsRemoved(frame));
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
  const bool moved = event->type() == QEvent::Move || event->type() == QEvent::Resize;
  // A maximized or minimized window keeps the form's bounds for when it is restored.
  if (!moved || windowState() != Qt::WindowNoState)
    return handled;
  if (!placed_framed_ && !frame_margins().isNull()) {
    place();
  } else {
    const QRect outer = to_device_pixels(frameGeometry(), *this);
    events::form_moved(form_, outer.x(), outer.y(), outer.width(), outer.height());
  }
  return handled;
}

}  // namespace vcl::qt
