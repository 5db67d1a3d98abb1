#include "vcl/qt/qt_form_window.h"

#include <QCloseEvent>
#include <cmath>

#include "vcl/core/backend.h"
#include "vcl/qt/qt_session.h"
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

void FormWindow::follow_screen_density() {
  events::guarded([&] {
    const int density = pixels_per_inch(*screen());
    if (density == form_.PixelsPerInch || form_.PixelsPerInch <= 0)
      return;
    const auto to_density = [&](int pixels) {
      return static_cast<int>(std::lround(double(pixels) * density / form_.PixelsPerInch));
    };
    const QPoint centre = to_device_pixels(frameGeometry(), *this).center();
    const int width = to_density(form_.Width), height = to_density(form_.Height);
    events::density_changed(form_, density,
                            {centre.x() - width / 2, centre.y() - height / 2, width, height});
  });
}

bool FormWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Once the move that brought the window there has been delivered, so that it does not
  // undo the new bounds.
  if (event->type() == QEvent::ScreenChangeInternal)
    QMetaObject::invokeMethod(this, &FormWindow::follow_screen_density, Qt::QueuedConnection);
  else if (event->type() == QEvent::ApplicationPaletteChange)
    events::system_colors_changed(form_);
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
