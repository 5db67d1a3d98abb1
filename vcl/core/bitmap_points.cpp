#include "bitmap_points.h"

#include <algorithm>

namespace vcl {

void BitmapPoints::resize(int width, int height) {
  std::vector<Channel> resized(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                               3);
  const auto kept_row_bytes = static_cast<std::size_t>(std::min(width, width_)) * 3;
  for (int y = 0; y < std::min(height, height_); ++y)
    std::copy_n(row_start(y), kept_row_bytes, resized.data() + point_offset(0, y, width));
  set_size(width, height);
  points_ = std::move(resized);
}

// The file's points are bytes; they are kept as channels (see Channel).
void BitmapPoints::assign(const Rgb24Image& image) {
  std::vector<Channel> points(image.bgr.size());
  std::transform(image.bgr.begin(), image.bgr.end(), points.begin(),
                 [](std::uint8_t byte) { return Channel{byte}; });
  set_size(image.width, image.height);
  points_ = std::move(points);
}

void BitmapPoints::assign(const BitmapPoints& other) {
  // The points first: if they cannot be copied, the size still fits the points kept.
  points_ = other.points_;
  set_size(other.width_, other.height_);
}

void BitmapPoints::set_size(int width, int height) {
  width_ = width;
  height_ = height;
  quiet_rows_ = change_pending_ ? height : 0;
}

bool BitmapPoints::set_pixel_telling(int x, int y, TColor rgb) {
  if (!contains(x, y, width_, height_))
    return false;
  store(points_.data() + point_offset(x, y, width_), rgb);
  return !change_pending_;
}

Rgb24Image BitmapPoints::image() const {
  Rgb24Image image{width_, height_, std::vector<std::uint8_t>(points_.size())};
  std::transform(points_.begin(), points_.end(), image.bgr.begin(), value);
  return image;
}

}  // namespace vcl
