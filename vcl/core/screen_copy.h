#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

#include "bitmap.h"
#include "screen_rows.h"

namespace vcl {

class TImage;

// A rectangle of a picture view's points: columns left to right - 1, rows top to bottom - 1.
struct PointRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool empty() const { return left >= right || top >= bottom; }
  bool operator==(const PointRect&) const = default;
};

// How a picture view that paints from a copy of its picture in the screen's format repaints:
// the one protocol of the Qt, Win32 and page views. A change of the picture asks the view
// (backend::invalidate) to call bring_up_to_date once the current event has returned, and the
// view calls it again before each paint the window system asks for. It converts the rows the
// picture changed since it last looked (the bitmap's change, bitmap.h), asks the view to paint
// again what they changed, and marks the view repainted (TImage::repainted), also when the copy
// could not be made, so that the picture's next change is told again. A failure inside is passed
// on with the copy forgotten and the view not marked, so that the next look starts afresh. A change
// that converts nothing, such as a click that draws the chart it finds, asks for no paint.
//
// "Once the current event has returned" is a message posted to the view's own loop (a queued
// call on Qt, a microtask on the page). A backend may instead bring the views asked during an
// event up to date as the event's handler returns, sparing each a message through the queue
// (Win32); a modal loop inside the event, such as an error box, then brings them up to date
// first, so that it shows them as they are.
//
// The copy is made afresh when the picture's size changes; otherwise only the rows the picture
// changed since the last look, and all of what the view has grown over, are converted. Points
// beyond the view are never seen, so never converted. Units are the picture's points, one on
// each device pixel.
class ScreenCopy {
 public:
  // The rows of a copy: where the first begins, and the bytes from one row to the next.
  struct Rows {
    std::uint8_t* first = nullptr;
    std::size_t stride = 0;
  };
  // What a view gives the core.
  class View {
   public:
    // Lets the old copy go, since it may be what leaves no room for the new one, and makes a
    // copy for a picture of `width` x `height` points, whose points the core then sets. No
    // rows for an empty picture, or when the copy cannot be made (for want of memory): the
    // view then shows the form's colour, and the next look tries again.
    virtual Rows make_copy(int width, int height) = 0;
    // Hands `failure` to the application's handler once the current event has returned: a box
    // shown inside a paint would run the loop inside it. The core tells a copy that cannot be
    // made this way, only the first of failures in a row, so that the box, uncovering the view
    // as it closes, does not bring itself back. May fail for want of memory; the next look then
    // tells it.
    virtual void report_later(std::exception_ptr failure) = 0;
    // These points, or those of the whole view, are to be painted again from the copy; where
    // the copy has no current points, the form shows. Called once a look, after the copy is
    // up to date, and not at all when nothing is to be painted.
    virtual void invalidate(const PointRect& points) = 0;

   protected:
    ~View() = default;
  };

  // Brings the copy of the points the view shows up to date for a view whose client area is
  // seen_width x seen_height points, `convert` writing the copy's rows.
  void bring_up_to_date(TImage& image, int seen_width, int seen_height, RowConversion convert,
                        View& view);

  struct Update {
    // The copy must first be made afresh, at the picture's size.
    bool remake = false;
    // Columns 0 to width - 1 of these rows are to be copied.
    int width = 0;
    RowRange rows;
  };
  // The first step of bring_up_to_date: takes the picture's changed rows and says which rows
  // of the copy to convert; from then on the copy's points up to current_width() x
  // current_height() count as current.
  Update before_paint(TBitmap& bitmap, int seen_width, int seen_height);
  // After a copy that could not be made: the next look makes it afresh.
  void forget();

  int current_width() const { return current_width_; }
  int current_height() const { return current_height_; }

 private:
  // Converts the update's rows; returns the points that changed.
  PointRect convert_rows(const TBitmap& bitmap, const Update& update, RowConversion convert) const;
  void tell_failed_copy(const TImage& image, View& view);

  int width_ = 0;
  int height_ = 0;
  int current_width_ = 0;
  int current_height_ = 0;
  Rows rows_;
  bool told_failed_copy_ = false;
};

}  // namespace vcl
