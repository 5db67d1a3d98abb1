#include "vcl/qt/qt_image_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <utility>

#include "vcl/core/backend.h"

namespace vcl::qt {

ImageView::ImageView(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setFocusPolicy(Qt::NoFocus);
  // The view paints what lies behind it itself, where the picture does not reach, so that Qt
  // need not paint the form's background under the picture first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::picture_changed() {
  QMetaObject::invokeMethod(
      this, [this] { events::guarded([&] { update(bring_up_to_date()); }); }, Qt::QueuedConnection);
}

QRegion ImageView::bring_up_to_date() {
  // One point of the picture on one device pixel, however many the window system gives a unit
  // of Qt's.
  const qreal ratio = devicePixelRatioF();
  copy_.bring_up_to_date(image_, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)),
                         bgr_to_xrgb32, *this);
  return std::exchange(to_repaint_, QRegion());
}

// Out to whole units of Qt's, so that every converted device pixel is repainted.
void ImageView::invalidate(const PointRect& points) {
  const qreal ratio = devicePixelRatioF();
  const auto down = [&](int pixels) { return int(std::floor(pixels / ratio)); };
  const auto up = [&](int pixels) { return int(std::ceil(pixels / ratio)); };
  const int left = down(points.left);
  const int top = down(points.top);
  to_repaint_ += QRect(left, top, up(points.right) - left, up(points.bottom) - top);
}

ScreenCopy::Rows ImageView::make_copy(int width, int height) {
  shown_ = QImage();
  if (width == 0 || height == 0 || failing_copies_)
    return {};
  shown_ = QImage(width, height, QImage::Format_RGB32);
  if (shown_.isNull())
    return {};
  return {shown_.bits(), std::size_t(shown_.bytesPerLine())};
}

void ImageView::report_later(std::exception_ptr failure) {
  QMetaObject::invokeMethod(
      this, [failure] { events::guarded([&] { std::rethrow_exception(failure); }); },
      Qt::QueuedConnection);
}

void ImageView::paintEvent(QPaintEvent* event) {
  // A change that came in since the picture last told shows too, where this paint does not
  // reach.
  QRegion unpainted;
  // No failure may unwind through Qt's paint, nor show a box inside it.
  try {
    unpainted = bring_up_to_date() - event->region();
  } catch (...) {
    events::guarded([&] { report_later(std::current_exception()); });
  }
  if (!unpainted.isEmpty())
    update(unpainted);
  QPainter painter(this);
  const qreal ratio = devicePixelRatioF();
  const QRect current(0, 0, copy_.current_width(), copy_.current_height());
  // Where the picture does not reach, the form shows through.
  const QRegion uncovered =
      event->region() - QRect(0, 0, int(current.width() / ratio), int(current.height() / ratio));
  if (!uncovered.isEmpty()) {
    const QWidget& behind = *parentWidget();
    const QBrush background = behind.palette().brush(behind.backgroundRole());
    for (const QRect& part : uncovered)
      painter.fillRect(part, background);
  }
  // Only the points that are current: the others lie beyond the view, uninitialized. An empty
  // source would mean the whole picture to QPainter.
  if (!current.isEmpty()) {
    shown_.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(0, 0), shown_, current);
  }
}

}  // namespace vcl::qt
