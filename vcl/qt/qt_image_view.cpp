#include "vcl/qt/qt_image_view.h"

#include <QImage>
#include <QPainter>
#include <bit>
#include <cmath>
#include <cstring>

namespace vcl::qt {

namespace {

// A row's points as the screen takes them, 0xffRRGGBB. The bitmap's points are blue, green,
// red bytes, so four of them are three little-endian words, B0G0R0B1 G1R1B2G2 R2B3G3R3 from
// the lowest byte up, which shifts take apart into four points: three loads and four stores
// for four points, rather than three loads and a store for each.
void convert_row(const std::uint8_t* from, QRgb* to, int count) {
  static_assert(std::endian::native == std::endian::little,
                "the bitmap's bytes are read as little-endian words");
  constexpr std::uint32_t opaque = 0xff000000u;
  const auto word = [](const std::uint8_t* bytes) {
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  };
  int x = 0;
  for (; x + 4 <= count; x += 4, from += 12) {
    const std::uint32_t first = word(from);
    const std::uint32_t second = word(from + 4);
    const std::uint32_t third = word(from + 8);
    to[x] = first | opaque;
    to[x + 1] = (first >> 24) | (second << 8) | opaque;
    to[x + 2] = (second >> 16) | (third << 16) | opaque;
    to[x + 3] = (third >> 8) | opaque;
  }
  for (; x < count; ++x, from += 3)
    to[x] = qRgb(from[2], from[1], from[0]);
}

}  // namespace

ImageView::ImageView(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {
  setFocusPolicy(Qt::NoFocus);
}

void ImageView::copy_for_screen(const TBitmap& bitmap, const QRect& points) {
  const auto stride = std::size_t(shown_.bytesPerLine());
  std::uint8_t* rows = shown_.bits();
  for (int y = points.top(); y <= points.bottom(); ++y) {
    convert_row(bitmap.ScanLine(y) + std::size_t(points.left()) * 3,
                reinterpret_cast<QRgb*>(rows + std::size_t(y) * stride) + points.left(),
                points.width());
  }
  current_ = points;
}

void ImageView::paintEvent(QPaintEvent*) {
  const TBitmap& bitmap = image_.Picture.Bitmap;
  const QSize size(bitmap.Width(), bitmap.Height());
  if (size.isEmpty()) {
    shown_ = QImage();
    current_ = QRect();
  } else {
    if (shown_.size() != size) {
      shown_ = QImage(size, QImage::Format_RGB32);
      current_ = QRect();
    }
    if (image_.needs_repaint())
      current_ = QRect();
    // One point of the picture on one device pixel, however many the window system gives a
    // unit of Qt's.
    const qreal ratio = devicePixelRatioF();
    shown_.setDevicePixelRatio(ratio);
    // The points that fall inside the view; those beyond its bounds are never seen.
    const QRect seen =
        QRect(0, 0, int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))) &
        shown_.rect();
    if (!current_.contains(seen))
      copy_for_screen(bitmap, seen);
    // Only the points that are current: the others lie beyond the view, uninitialized. An
    // empty source would mean the whole picture to QPainter.
    if (!current_.isEmpty())
      QPainter(this).drawImage(QPointF(0, 0), shown_, current_);
  }
  image_.repainted();
}

}  // namespace vcl::qt
