#include "vcl/qt/qt_image_view.h"

#include <QImage>
#include <QPainter>
#include <bit>
#include <cmath>
#include <cstring>

namespace vcl::qt {

namespace {

// Two 64-bit lanes of a 128-bit register: plain SSE2 on x86-64, NEON elsewhere, and lanes
// the compiler emulates where there is neither.
using TwoWords = std::uint64_t __attribute__((vector_size(16)));

// A row's points as the screen takes them, 0xffRRGGBB. The bitmap's points are blue, green,
// red bytes, so the screen's point is the bitmap's three bytes with an opaque fourth. Eight
// bytes loaded from a point as a little-endian word hold that point and the next; shifting
// the upper of the two up by a byte makes room for both fourth bytes. Two such words, six
// bytes apart, fill a register, so four points take two loads, five operations and a store.
void convert_row(const std::uint8_t* from, QRgb* to, int count) {
  static_assert(std::endian::native == std::endian::little,
                "the bitmap's bytes are read as little-endian words");
  const auto word = [](const std::uint8_t* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  };
  constexpr std::uint64_t first_point = 0x0000'0000'00ff'ffffu;
  constexpr std::uint64_t second_point = 0x00ff'ffff'0000'0000u;
  constexpr std::uint64_t opaque = 0xff00'0000'ff00'0000u;
  int x = 0;
  // The second word of four points reaches two bytes into the fifth point, so a row's last
  // one to four points go one by one: no read runs past the row's last byte.
  for (; x + 5 <= count; x += 4, from += 12) {
    const TwoWords pairs = {word(from), word(from + 6)};
    const TwoWords points = (pairs & first_point) | ((pairs << 8) & second_point) | opaque;
    std::memcpy(to + x, &points, sizeof points);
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
