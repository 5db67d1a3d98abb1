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
  if (width == image_.width && height == image_.height)
    return;
  // A bitmap can always be saved, so it is no larger than a BMP file holds. That also keeps
  // the size of its points from wrapping around on a 32-bit build.
  if (bmp_file_size(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)) >
      bmp_max_file_size) {
    throw EOutOfResources("bitmap: " + std::to_string(width) + " x " + std::to_string(height) +
                          " points are more than a bitmap holds");
  }
  Rgb24Image resized{width, height,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  const auto kept_row_bytes = static_cast<std::size_t>(std::min(width, image_.width)) * 3;
  for (int y = 0; y < std::min(height, image_.height); ++y) {
    std::copy_n(ScanLine(y), kept_row_bytes,
                resized.bgr.data() + static_cast<std::size_t>(y) * width * 3);
  }
  image_ = std::move(resized);
  Changed();
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bmp_file) {
  image_ = decode_bmp(bmp_file);
  Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  return encode_bmp(image_);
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
  image_ = source.image_;
  Changed();
}

void TBitmap::announce_change() {
  change_pending_ = true;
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
