#include "vcl/qt/qt_image_view.h"

#include <QImage>
#include <QPainter>

namespace vcl::qt {

ImageView::ImageView(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setFocusPolicy(Qt::NoFocus);
}

void ImageView::copy_for_screen(const TBitmap& bitmap) {
  if (shown_.size() != QSize(bitmap.Width(), bitmap.Height()))
    shown_ = QImage(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
  // One point of the picture on one device pixel, however many the window system gives a unit
  // of Qt's.
  shown_.setDevicePixelRatio(devicePixelRatioF());
  for (int y = 0; y < bitmap.Height(); ++y) {
    // The bitmap's rows are blue, green, red; the screen's points are 0xffRRGGBB.
    const std::uint8_t* from = bitmap.ScanLine(y);
    auto* to = reinterpret_cast<QRgb*>(shown_.scanLine(y));
    for (int x = 0; x < bitmap.Width(); ++x, from += 3)
      to[x] = qRgb(from[2], from[1], from[0]);
  }
}

void ImageView::paintEvent(QPaintEvent*) {
  const TBitmap& bitmap = image_.Picture.Bitmap;
  if (bitmap.Width() > 0 && bitmap.Height() > 0) {
    if (image_.needs_repaint() || shown_.size() != QSize(bitmap.Width(), bitmap.Height()))
      copy_for_screen(bitmap);
    QPainter(this).drawImage(0, 0, shown_);
  } else {
    shown_ = QImage();
  }
  image_.repainted();
}

}  // namespace vcl::qt
