#pragma once

#include "bitmap_points.h"
#include "colors.h"
#include "component.h"

namespace vcl {

class TBitmap;

// The drawing surface of a bitmap. Its point operations are defined inline in bitmap.h, where
// the bitmap is complete.
class TCanvas : public TPersistent {
 public:
  explicit TCanvas(TBitmap& bitmap) : Pixels(bitmap) {}

  class PixelGrid;
  // `Pixels[x][y]` reads a point's exact colour (clInvalid outside the bitmap) and writes a
  // colour, system colours resolved, doing nothing outside the bitmap.
  class PixelRef {
   public:
    PixelRef(PixelGrid& grid, int x, int y) : grid_(grid), x_(x), y_(y) {}
    operator TColor() const;
    const PixelRef& operator=(TColor color) const;

   private:
    PixelGrid& grid_;
    int x_;
    int y_;
  };
  class PixelColumn {
   public:
    PixelColumn(PixelGrid& grid, int x) : grid_(grid), x_(x) {}
    PixelRef operator[](int y) const { return PixelRef(grid_, x_, y); }

   private:
    PixelGrid& grid_;
    int x_;
  };
  // Holds the bitmap's points themselves, for speed (bitmap.h says why).
  class PixelGrid {
   public:
    explicit PixelGrid(TBitmap& bitmap) : bitmap_(bitmap) {}
    PixelGrid(const PixelGrid&) = delete;
    PixelGrid& operator=(const PixelGrid&) = delete;
    PixelColumn operator[](int x) { return PixelColumn(*this, x); }

   private:
    friend TBitmap;
    friend PixelRef;
    BitmapPoints points_;
    // Only for telling of a change.
    TBitmap& bitmap_;
  };
  PixelGrid Pixels;
};

}  // namespace vcl
