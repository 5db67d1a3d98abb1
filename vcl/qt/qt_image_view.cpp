#include "vcl/qt/qt_image_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <new>
#include <string>

#include "vcl/core/backend.h"
#include "vcl/core/exceptions.h"
#include "vcl/qt/qt_screen_points.h"

namespace vcl::qt {

ImageView::ImageView(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setFocusPolicy(Qt::NoFocus);
  // The view paints what lies behind it itself, where the picture does not reach, so that Qt
  // need not paint the form's background under the picture first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::picture_changed() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        events::guarded([&] {
          // Without a copy the paint shows the form's colour, and tries again.
          const std::optional<QRect> changed = bring_up_to_date();
          if (!changed)
            update();
          else if (!changed->isEmpty())
            update(*changed);
          // What the copy now holds is what the paint will show.
          image_.repainted();
        });
      },
      Qt::QueuedConnection);
}

std::optional<QRect> ImageView::bring_up_to_date() {
  TBitmap& bitmap = image_.Picture.Bitmap;
  // One point of the picture on one device pixel, however many the window system gives a unit
  // of Qt's.
  const qreal ratio = devicePixelRatioF();
  const ScreenCopy::Update update =
      copy_.before_paint(bitmap, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
  if (update.remake) {
    // The old copy goes first: it may be what leaves no room for the new one.
    shown_ = QImage();
    if (bitmap.Width() > 0 && bitmap.Height() > 0 && !make_copy(bitmap.Width(), bitmap.Height()))
      return std::nullopt;
  }
  if (update.rows.empty())
    return QRect();
  const auto stride = std::size_t(shown_.bytesPerLine());
  std::uint8_t* rows = shown_.bits();
  for (int y = update.rows.top; y < update.rows.bottom; ++y)
    convert_row(bitmap.ScanLine(y), reinterpret_cast<QRgb*>(rows + std::size_t(y) * stride),
                update.width);
  // Out to whole units of Qt's, so that every converted device pixel is repainted.
  const auto units = [&](int pixels) { return int(std::ceil(pixels / ratio)); };
  const int top = int(std::floor(update.rows.top / ratio));
  return QRect(0, top, units(update.width), units(update.rows.bottom) - top);
}

// A copy that cannot be made, for want of memory, is a failure the application's handler
// shows, once the current event has returned: a box shown inside a paint would run the loop
// inside it. The copy is forgotten, so the view shows the form's colour and the next paint
// tries again; of failures in a row only the first is told, so that the box, uncovering the
// view as it closes, does not bring itself back.
bool ImageView::make_copy(int width, int height) {
  if (!failing_copies_)
    shown_ = QImage(width, height, QImage::Format_RGB32);
  if (!shown_.isNull()) {
    told_failure_ = false;
    return true;
  }
  copy_.forget();
  if (told_failure_)
    return false;
  // Posting the report needs memory too; when there is none for it, the next paint tells.
  try {
    QMetaObject::invokeMethod(
        this,
        [this, width, height] {
          events::guarded([&] {
            throw EOutOfResources("not enough memory to show the picture of " + image_.Name + " (" +
                                  std::to_string(width) + " x " + std::to_string(height) +
                                  " points)");
          });
        },
        Qt::QueuedConnection);
    told_failure_ = true;
  } catch (const std::bad_alloc&) {
  }
  return false;
}

void ImageView::paintEvent(QPaintEvent* event) {
  const QRect changed = bring_up_to_date().value_or(QRect());
  // A change that came in since the picture last told shows too, where this paint does not
  // reach.
  const QRegion unpainted = QRegion(changed) - event->region();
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
  image_.repainted();
}

}  // namespace vcl::qt
