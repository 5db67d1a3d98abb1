#include "vcl/qt/qt_image_view.h"

#include <QImage>
#include <QPainter>

namespace vcl::qt {

ImageView::ImageView(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setFocusPolicy(Qt::NoFocus);
}

void ImageView::paintEvent(QPaintEvent*) {
  const TBitmap& bitmap = image_.Picture.Bitmap;
  if (bitmap.Width() > 0 && bitmap.Height() > 0) {
    // The bitmap's rows are top-down and unpadded, blue first: Qt reads them in place.
    QImage picture(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(),
                   static_cast<qsizetype>(bitmap.Width()) * 3, QImage::Format_BGR888);
    // One point of the picture on one device pixel, however many the window system gives a
    // unit of Qt's.
    picture.setDevicePixelRatio(devicePixelRatioF());
    QPainter(this).drawImage(0, 0, picture);
  }
  image_.repainted();
}

}  // namespace vcl::qt
