#pragma once

#include "colors.h"
#include "component.h"

namespace vcl {

class TBitmap;

// The drawing surface of a bitmap. Its point operations are defined inline in bitmap.h, where
// the bitmap is complete.
class TCanvas : public TPersistent {
  TBitmap& bitmap_;

 public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

  // `Pixels[x][y]` reads a point's exact colour (clInvalid outside the bitmap) and writes a
  // colour, system colours resolved, doing nothing outside the bitmap.
  class PixelRef {
   public:
    PixelRef(TBitmap& bitmap, int x, int y) : bitmap_(bitmap), x_(x), y_(y) {}
    operator TColor() const;
    const PixelRef& operator=(TColor color) const;

   private:
    TBitmap& bitmap_;
    int x_;
    int y_;
  };
  class PixelColumn {
   public:
    PixelColumn(TBitmap& bitmap, int x) : bitmap_(bitmap), x_(x) {}
    PixelRef operator[](int y) const { return PixelRef(bitmap_, x_, y); }

   private:
    TBitmap& bitmap_;
    int x_;
  };
  class PixelGrid {
   public:
    explicit PixelGrid(TBitmap& bitmap) : bitmap_(bitmap) {}
    PixelColumn operator[](int x) const { return PixelColumn(bitmap_, x); }

   private:
    TBitmap& bitmap_;
  };
  const PixelGrid Pixels{bitmap_};
};

}  // namespace vcl
