#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vcl/core/bitmap.h"

namespace vcl::web {

// Columns 0 to `width` - 1 of the bitmap's `rows` as a canvas takes them: its rows (blue,
// green, red) as red, green, blue and an opaque alpha.
inline void canvas_points(const TBitmap& bitmap, int width, RowRange rows,
                          std::vector<std::uint8_t>& rgba) {
  rgba.resize(std::size_t(width) * std::size_t(rows.bottom - rows.top) * 4);
  std::uint8_t* to = rgba.data();
  for (int y = rows.top; y < rows.bottom; ++y) {
    const std::uint8_t* from = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x, from += 3, to += 4) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = 0xFF;
    }
  }
}

}  // namespace vcl::web
