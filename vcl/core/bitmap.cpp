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
  if (width == Width() && height == Height())
    return;
  // A bitmap can always be saved, so it is no larger than a BMP file holds. That also keeps
  // the size of its points from wrapping around on a 32-bit build.
  if (bmp_file_size(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)) >
      bmp_max_file_size) {
    throw EOutOfResources("bitmap: " + std::to_string(width) + " x " + std::to_string(height) +
                          " points are more than a bitmap holds");
  }
  points().resize(width, height);
  Changed();
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bmp_file) {
  points().assign(decode_bmp(bmp_file));
  Changed();
}

std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  return encode_bmp(points().image());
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
  points().assign(source.points());
  Changed();
}

void TBitmap::announce_change() {
  points().set_change_pending(true);
  ++changes_told_;
  if (!OnChange)
    return;
  try {
    OnChange(this);
  } catch (...) {
    // No one took the change: the next write tells again, or the points drawn after a
    // failure would never reach the screen.
    points().set_change_pending(false);
    throw;
  }
}

}  // namespace vcl
