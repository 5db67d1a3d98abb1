/*
 * Swaps in whole new sets of points and handles the writes that set_pixel cannot finish inline.
 * Resizing and both assignments prepare their points first, then adopt replaces points, row starts
 * and size together. A pending change stays pending throughout.
 */
#include "bitmap_points.h"

#include <algorithm>

namespace vcl {

void BitmapPoints::resize(int width, int height) {
  std::vector<Channel> resized(
      static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 + spare_channels);
  // Going from 4 x 2 to 2 x 3 copies 6 channels from each of 2 rows; the third row stays zero, so
  // black.
  const auto kept_row_bytes = static_cast<std::size_t>(std::min(width, width_)) * 3;
  for (int y = 0; y < std::min(height, height_); ++y)
    std::copy_n(row_start(y), kept_row_bytes, resized.data() + point_offset(0, y, width));
  adopt(std::move(resized), width, height);
}

// The file's points are bytes; they are kept as channels (see Channel).
void BitmapPoints::assign(const Rgb24Image& image) {
  std::vector<Channel> points(image.bgr.size() + spare_channels);
  std::transform(image.bgr.begin(), image.bgr.end(), points.begin(),
                 [](std::uint8_t byte) { return Channel{byte}; });
  adopt(std::move(points), image.width, image.height);
}

void BitmapPoints::assign(const BitmapPoints& other) {
  adopt(other.points_, other.width_, other.height_);
}

void BitmapPoints::adopt(std::vector<Channel> points, int width, int height) {
  // Everything that may fail first, so that a failure leaves the bitmap as it was. Moving the
  // points keeps their place, so the row starts stay right.
  std::vector<Channel*> row_starts(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    row_starts[static_cast<std::size_t>(y)] = points.data() + point_offset(0, y, width);
  points_ = std::move(points);
  row_starts_ = std::move(row_starts);
  changed_ = {0, height};
  width_ = width;
  height_ = height;
  // Must follow the new height: a larger leftover count would let set_pixel index past the row
  // starts.
  quiet_rows_ = change_pending_ ? height : 0;
}

bool BitmapPoints::set_pixel_telling(int x, int y, TColor rgb) {
  if (!contains(x, y, width_, height_))
    return false;
  Channel* p = points_.data() + point_offset(x, y, width_);
  if (!holds(p, rgb)) {
    store(p, rgb);
    changed_row(y);
  }
  return !change_pending_;
}

RowRange BitmapPoints::take_changed_rows() {
  const RowRange changed = changed_.empty() ? RowRange{} : changed_;
  // Top at the height lets the first write set both ends: with 10 rows, a write to row 4 gives {4,
  // 5}, where {0, 0} would give {0, 5}.
  changed_ = {height_, 0};
  return changed;
}

void BitmapPoints::mark_all_changed() {
  changed_ = {0, height_};
}

Rgb24Image BitmapPoints::image() const {
  // Without the spare channel, bgr holds exactly width * height * 3 bytes.
  Rgb24Image image{width_, height_, std::vector<std::uint8_t>(points_.size() - spare_channels)};
  std::transform(points_.begin(), points_.end() - spare_channels, image.bgr.begin(), value);
  return image;
}

}  // namespace vcl
