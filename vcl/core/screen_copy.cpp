#include "screen_copy.h"

#include <algorithm>
#include <new>
#include <string>

#include "exceptions.h"
#include "image.h"

namespace vcl {

void ScreenCopy::bring_up_to_date(TImage& image, int seen_width, int seen_height,
                                  RowConversion convert, View& view) {
  TBitmap& bitmap = image.Picture.Bitmap;
  const int was_current_width = current_width_;
  const int was_current_height = current_height_;
  // A conversion that fails for want of memory leaves a copy no one knows the state of.
  try {
    const Update update = before_paint(bitmap, seen_width, seen_height);
    if (update.remake) {
      rows_ = view.make_copy(bitmap.Width(), bitmap.Height());
      if (rows_.first != nullptr)
        told_failed_copy_ = false;
      else if (bitmap.Width() > 0 && bitmap.Height() > 0)
        tell_failed_copy(image, view);
    }
    const PointRect changed =
        rows_.first != nullptr ? convert_rows(bitmap, update, convert) : PointRect{};
    // Another picture: where the old one showed and this one does not, the form shows. And
    // the points the view has grown over were not kept current, nor painted from the copy.
    const bool whole =
        update.remake || current_width_ > was_current_width || current_height_ > was_current_height;
    const PointRect repaint = whole ? PointRect{0, 0, seen_width, seen_height} : changed;
    if (!repaint.empty())
      view.invalidate(repaint);
  } catch (...) {
    forget();
    throw;
  }
  image.repainted();
}

void ScreenCopy::forget() {
  const bool told = told_failed_copy_;
  *this = ScreenCopy();
  told_failed_copy_ = told;
}

void ScreenCopy::tell_failed_copy(const TImage& image, View& view) {
  forget();
  if (told_failed_copy_)
    return;
  try {
    const TBitmap& bitmap = image.Picture.Bitmap;
    view.report_later(std::make_exception_ptr(EOutOfResources(
        "not enough memory to show the picture of " + image.Name + " (" +
        std::to_string(bitmap.Width()) + " x " + std::to_string(bitmap.Height()) + " points)")));
  } catch (const std::bad_alloc&) {
    // Telling needs memory too; when there is none for it, the next look tells.
    return;
  }
  told_failed_copy_ = true;
}

PointRect ScreenCopy::convert_rows(const TBitmap& bitmap, const Update& update,
                                   RowConversion convert) const {
  PointRect changed{update.width, update.rows.bottom, 0, 0};
  for (int y = update.rows.top; y < update.rows.bottom; ++y) {
    const ColumnSpan columns =
        convert(bitmap.ScanLine(y), rows_.first + std::size_t(y) * rows_.stride, update.width);
    if (columns.empty())
      continue;
    changed.left = std::min(changed.left, columns.first);
    changed.right = std::max(changed.right, columns.last);
    changed.top = std::min(changed.top, y);
    changed.bottom = y + 1;
  }
  return changed;
}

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
