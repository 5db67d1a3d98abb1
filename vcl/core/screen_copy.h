#pragma once

#include "bitmap.h"

namespace vcl {

// When a picture view that paints from a copy of its picture in the screen's format brings
// that copy up to date, and which points it copies: the copy is made afresh when the picture's
// size changes; otherwise only the rows the picture changed since the last paint, and all of
// what the view has grown over, are copied. Points beyond the view are never seen, so never
// copied.
class ScreenCopy {
 public:
  struct Update {
    // The copy must first be made afresh, at the picture's size.
    bool remake = false;
    // Columns 0 to width - 1 of these rows are to be copied.
    int width = 0;
    RowRange rows;
  };
  // Called before a paint of a view whose client area is seen_width x seen_height points; from
  // then on the copy's points up to current_width() x current_height() are current.
  Update before_paint(TBitmap& bitmap, int seen_width, int seen_height);
  // After a copy that could not be made: the next paint makes it afresh.
  void forget() { *this = ScreenCopy(); }

  int current_width() const { return current_width_; }
  int current_height() const { return current_height_; }

 private:
  int width_ = 0;
  int height_ = 0;
  int current_width_ = 0;
  int current_height_ = 0;
};

}  // namespace vcl
