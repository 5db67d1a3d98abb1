#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bmp.h"
#include "colors.h"

namespace vcl {

// The rows of a bitmap from `top` up to but not including `bottom`; empty when they meet.
struct RowRange {
  int top = 0;
  int bottom = 0;
  bool empty() const { return top >= bottom; }
  bool operator==(const RowRange&) const = default;
};

// A bitmap's points, 24 bits each, rows top-down, and the part of the bitmap's change state
// (bitmap.h) that a point write looks at: whether a change is pending, and the changed rows.
class BitmapPoints {
 public:
  BitmapPoints() = default;
  // The row starts point into the points.
  BitmapPoints(const BitmapPoints&) = delete;
  BitmapPoints& operator=(const BitmapPoints&) = delete;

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
    // The row is tested first, on its own, so that along a row the compiler tests it once.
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
  // Sets a plain 24-bit colour; outside nothing happens. Returns whether the write came while
  // quiet, so that the change must be told (bitmap.h). A point that already has the colour is
  // left alone, so that its row stays unchanged.
  bool set_pixel(int x, int y, TColor rgb) {
    // The telling call may change any field, so a loop of writes reads them again for every
    // point; a write thus reads few of them, and finds the row's start in a table.
    Channel* const* row_starts = row_starts_.data();
    if (static_cast<unsigned>(y) >= static_cast<unsigned>(quiet_rows_) ||
        static_cast<unsigned>(x) >= static_cast<unsigned>(width_)) [[unlikely]]
      return set_pixel_telling(x, y, rgb);
    Channel* p = row_starts[static_cast<std::size_t>(y)] + static_cast<std::size_t>(x) * 3;
    // Drawn out of the way, so that a repeated drawing, which finds its points as it leaves
    // them, runs straight on.
    if (!holds(p, rgb)) [[unlikely]] {
      store(p, rgb);
      changed_row(y);
    }
    return false;
  }

  // The rows changed since the last call, as one range; they count as unchanged afterwards.
  RowRange take_changed_rows();
  // For a change the writes did not see, made through the rows themselves.
  void mark_all_changed();

  // Whether the bitmap's change is told and not yet taken (bitmap.h).
  bool change_pending() const { return change_pending_; }
  void set_change_pending(bool pending) {
    change_pending_ = pending;
    quiet_rows_ = pending ? height_ : 0;
  }

 private:
  // One colour channel of a point. Not a character type, so that a store to a point cannot
  // change the other fields as far as the compiler knows.
  enum class Channel : std::uint8_t {};
  static std::uint8_t value(Channel c) { return static_cast<std::uint8_t>(c); }
  // Widens the changed rows to take in row y. Without a branch: on a white chart, where every
  // point drawn changes, that measured faster than testing first. One range rather than a mark
  // a row keeps the table of row starts half the size, so that a drawing, whose points mostly
  // come from beyond the first-level cache, has fewer of its lines crowded out.
  void changed_row(int y) {
    changed_.top = std::min(changed_.top, y);
    changed_.bottom = std::max(changed_.bottom, y + 1);
  }

  static bool contains(int x, int y, int width, int height) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height);
  }
  // Takes points of the given size, every row changed.
  void adopt(std::vector<Channel> points, int width, int height);
  // A write outside the quiet rows: outside the bitmap, or the first of a burst.
  bool set_pixel_telling(int x, int y, TColor rgb);
  // On a little-endian machine one load: the point's three channels and the next byte as a
  // word. Elsewhere the word's bytes would come in the other order, so the channels are
  // compared one by one.
  static bool holds(const Channel* p, TColor rgb) {
    if constexpr (std::endian::native == std::endian::little) {
      std::uint32_t word;
      std::memcpy(&word, p, sizeof word);
      const auto bgr =
          static_cast<std::uint32_t>(GetBValue(rgb) | GetGValue(rgb) << 8 | GetRValue(rgb) << 16);
      return ((word ^ bgr) & 0xff'ffffu) == 0;
    } else {
      return value(p[0]) == GetBValue(rgb) && value(p[1]) == GetGValue(rgb) &&
             value(p[2]) == GetRValue(rgb);
    }
  }
  // After the last point, so that the last point's test may read a word.
  static constexpr std::size_t spare_channels = 1;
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
  std::vector<Channel> points_ = std::vector<Channel>(spare_channels);
  // Where each row's points start.
  std::vector<Channel*> row_starts_;
  // The rows changed since the last take_changed_rows; top past bottom when none has.
  RowRange changed_;
  bool change_pending_ = false;
  // change_pending_ again, as the rows a write may change without telling: all of them while a
  // change is pending, none otherwise. One bound test thus both keeps a write inside and finds
  // a burst's first write; height_ alone cannot say pending for an empty bitmap.
  int quiet_rows_ = 0;
};

}  // namespace vcl
