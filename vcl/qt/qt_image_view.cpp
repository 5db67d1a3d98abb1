#include "vcl/qt/qt_image_view.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "vcl/qt/qt_screen_points.h"

namespace vcl::qt {

ImageView::ImageView(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setFocusPolicy(Qt::NoFocus);
}

void ImageView::paintEvent(QPaintEvent*) {
  TBitmap& bitmap = image_.Picture.Bitmap;
  // One point of the picture on one device pixel, however many the window system gives a unit
  // of Qt's.
  const qreal ratio = devicePixelRatioF();
  const ScreenCopy::Update update =
      copy_.before_paint(bitmap, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
  if (update.remake) {
    shown_ = bitmap.Width() > 0 && bitmap.Height() > 0
                 ? QImage(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32)
                 : QImage();
  }
  if (!update.rows.empty()) {
    const auto stride = std::size_t(shown_.bytesPerLine());
    std::uint8_t* rows = shown_.bits();
    for (int y = update.rows.top; y < update.rows.bottom; ++y)
      convert_row(bitmap.ScanLine(y), reinterpret_cast<QRgb*>(rows + std::size_t(y) * stride),
                  update.width);
  }
  // Only the points that are current: the others lie beyond the view, uninitialized. An empty
  // source would mean the whole picture to QPainter.
  if (copy_.current_width() > 0 && copy_.current_height() > 0) {
    shown_.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(QPointF(0, 0), shown_,
                             QRect(0, 0, copy_.current_width(), copy_.current_height()));
  }
  image_.repainted();
}

}  // namespace vcl::qt
