#include "bitmap.h"

#include <algorithm>
#include <string>

#include "exceptions.h"
#include "files.h"

namespace vcl {

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_)
    return;
  // A bitmap can always be saved, so it is no larger than a BMP file holds. That also keeps
  // the size of its points from wrapping around on a 32-bit build.
  if (bmp_file_size(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)) >
      bmp_max_file_size) {
    throw EOutOfResources("bitmap: " + std::to_string(width) + " x " + std::to_string(height) +
                          " points are more than a bitmap holds");
  }
  std::vector<Channel> resized(static_cast<std::size_t>(width) * height * 3);
  const auto kept_row_bytes = static_cast<std::size_t>(std::min(width, width_)) * 3;
  for (int y = 0; y < std::min(height, height_); ++y)
    std::copy_n(row_start(y), kept_row_bytes,
                resized.data() + static_cast<std::size_t>(y) * width * 3);
  width_ = width;
  height_ = height;
  points_ = std::move(resized);
  Changed();
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bmp_file) {
  take_points(decode_bmp(bmp_file));
  Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  return encode_bmp(points_as_image());
}

void TBitmap::LoadFromFile(const std::string& file_name) {
  LoadFromBytes(read_file(file_name));
}

void TBitmap::SaveToFile(const std::string& file_name) const {
  write_file(file_name, SaveToBytes());
}

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this)
    return;
  width_ = source.width_;
  height_ = source.height_;
  points_ = source.points_;
  Changed();
}

// The file's points are bytes; the bitmap keeps them as channels (see Channel).
void TBitmap::take_points(const Rgb24Image& image) {
  std::vector<Channel> points(image.bgr.size());
  std::transform(image.bgr.begin(), image.bgr.end(), points.begin(),
                 [](std::uint8_t byte) { return Channel{byte}; });
  width_ = image.width;
  height_ = image.height;
  points_ = std::move(points);
}

Rgb24Image TBitmap::points_as_image() const {
  Rgb24Image image{width_, height_, std::vector<std::uint8_t>(points_.size())};
  std::transform(points_.begin(), points_.end(), image.bgr.begin(), value);
  return image;
}

void TBitmap::announce_change() {
  change_pending_ = true;
  ++changes_told_;
  if (!OnChange)
    return;
  try {
    OnChange(this);
  } catch (...) {
    // No one took the change: the next write tells again, or the points drawn after a
    // failure would never reach the screen.
    change_pending_ = false;
    throw;
  }
}

}  // namespace vcl
