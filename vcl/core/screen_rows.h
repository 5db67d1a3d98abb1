#pragma once

#include <cstdint>

namespace vcl {

// Columns `first` up to but not including `last` of a row; empty when they meet.
struct ColumnSpan {
  int first = 0;
  int last = 0;
  bool empty() const { return first >= last; }
  bool operator==(const ColumnSpan&) const = default;
};

// Brings `count` points of a screen copy's row up to date from a bitmap's row (blue, green,
// red bytes), and returns the columns whose points it changed: what is to be painted again.
// A conversion writes the whole row; the copy in the bitmap's own format compares first.
using RowConversion = ColumnSpan (*)(const std::uint8_t* bgr, std::uint8_t* screen, int count);

// Four bytes a point as a native-endian word 0xffRRGGBB: the format Qt's RGB32 images and
// cairo's RGB24 surfaces paint from.
ColumnSpan bgr_to_xrgb32(const std::uint8_t* bgr, std::uint8_t* screen, int count);
// Four bytes a point, red, green, blue and an opaque alpha: a canvas's image data.
ColumnSpan bgr_to_rgba(const std::uint8_t* bgr, std::uint8_t* screen, int count);
// The bitmap's own three bytes a point (a 24-bit device-independent bitmap): only the bytes
// that differ are copied, so that only the points that changed are painted again.
ColumnSpan copy_changed_bgr(const std::uint8_t* bgr, std::uint8_t* screen, int count);

}  // namespace vcl
