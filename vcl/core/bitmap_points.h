#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bmp.h"
#include "colors.h"

namespace vcl {

// A bitmap's points, 24 bits each, rows top-down, and whether a change of them has been told
// and not yet taken: everything a point read or write looks at.
class BitmapPoints {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // Keeps the points inside both the old and the new size; new points are black.
  void resize(int width, int height);
  void assign(const Rgb24Image& image);
  // The other's points; whether a change is pending stays as it is here.
  void assign(const BitmapPoints& other);
  Rgb24Image image() const;

  // Rows of `width() * 3` bytes, blue, green, red. Bytes, as the platform gives them: any
  // object's bytes may be read and written as unsigned chars.
  std::uint8_t* row(int y) { return reinterpret_cast<std::uint8_t*>(row_start(y)); }
  const std::uint8_t* row(int y) const {
    return reinterpret_cast<const std::uint8_t*>(points_.data() + point_offset(0, y, width_));
  }

  // The point's exact colour, or clInvalid outside.
  TColor pixel(int x, int y) const {
    // Every field is read before the tests, so that in a loop over points the compiler sees
    // them read on every pass and keeps them in registers. The row is tested first, on its
    // own: along a row its answer stays the same, and the compiler makes that test once a row.
    const int width = width_;
    const int height = height_;
    const Channel* points = points_.data();
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(height))
      return clInvalid;
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(width))
      return clInvalid;
    const Channel* p = points + point_offset(x, y, width);
    return RGB(value(p[2]), value(p[1]), value(p[0]));
  }
  // Sets a plain 24-bit colour; outside nothing happens. Returns whether the write changed a
  // point while no change was pending, so that the change must be told.
  bool set_pixel(int x, int y, TColor rgb) {
    const int width = width_;
    const int quiet_rows = quiet_rows_;
    Channel* points = points_.data();
    if (!contains(x, y, width, quiet_rows)) [[unlikely]]
      return set_pixel_telling(x, y, rgb);
    store(points + point_offset(x, y, width), rgb);
    return false;
  }

  // Whether a change has been told and whoever shows the points has not yet taken it.
  bool change_pending() const { return change_pending_; }
  void set_change_pending(bool pending) {
    change_pending_ = pending;
    quiet_rows_ = pending ? height_ : 0;
  }

 private:
  // One colour channel of a point. Not a character type, so as far as the compiler knows a
  // store to a point cannot change the size, the quiet rows, the point pointer or the flag: in a
  // loop of point writes those stay in registers, and a point's three stores merge.
  enum class Channel : std::uint8_t {};
  static std::uint8_t value(Channel c) { return static_cast<std::uint8_t>(c); }

  static bool contains(int x, int y, int width, int height) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height);
  }
  // Sets the size and the quiet rows with it; the points are the caller's to fit.
  void set_size(int width, int height);
  // A write outside the quiet rows: outside the bitmap, or the first of a burst.
  bool set_pixel_telling(int x, int y, TColor rgb);
  static void store(Channel* p, TColor rgb) {
    p[0] = Channel{GetBValue(rgb)};
    p[1] = Channel{GetGValue(rgb)};
    p[2] = Channel{GetRValue(rgb)};
  }
  static std::size_t point_offset(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           3;
  }
  Channel* row_start(int y) { return points_.data() + point_offset(0, y, width_); }

  int width_ = 0;
  int height_ = 0;
  std::vector<Channel> points_;
  bool change_pending_ = false;
  // The rows a write may change without telling: all of them while a change is pending, none
  // otherwise. One bound test thus both keeps a write inside and finds a burst's first write.
  int quiet_rows_ = 0;
};

}  // namespace vcl
