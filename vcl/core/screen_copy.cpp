/*
 * Works out which part of a picture must be copied before each paint, by comparing its size and
 * changed rows with what the last call left current.
 */
#include "screen_copy.h"

#include <algorithm>

namespace vcl {

ScreenCopy::Update ScreenCopy::before_paint(TBitmap& bitmap, int seen_width, int seen_height) {
  const RowRange changed = bitmap.take_changed_rows();
  Update update;
  if (bitmap.Width() != width_ || bitmap.Height() != height_) {
    update.remake = true;
    width_ = bitmap.Width();
    height_ = bitmap.Height();
    // With nothing current, the test below sees any non-empty view as grown and asks for all its
    // rows.
    current_width_ = current_height_ = 0;
  }
  seen_width = std::clamp(seen_width, 0, width_);
  seen_height = std::clamp(seen_height, 0, height_);
  update.width = seen_width;
  if (seen_width > current_width_ || seen_height > current_height_)
    update.rows = {0, seen_height};
  else if (changed.top < seen_height)
    update.rows = {changed.top, std::min(changed.bottom, seen_height)};
  // What lies beyond the view is no longer kept current.
  current_width_ = seen_width;
  current_height_ = seen_height;
  return update;
}

}  // namespace vcl
