#pragma once

// A chart picture that fails part-way through the Start action, for the tests of the main
// window on each backend.
#include "histogram/tests/reference_chart.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/image.h"

namespace failing_chart {

inline const char* const message = "cannot create the chart's drawing surface";

// Makes the chart's `fail_at`-th point write raise, as a drawing surface that cannot be made
// would; each point before it is passed on to the view at once. The chart's own handler is
// back when this goes.
class FailingChart {
 public:
  FailingChart(vcl::TImage& chart, int fail_at)
      : bitmap_(chart.Picture.Bitmap), passed_on_(bitmap_.OnChange) {
    bitmap_.OnChange = [this, fail_at](vcl::TObject* sender) {
      if (++written_ == fail_at)
        throw vcl::Exception(message);
      passed_on_(sender);
      bitmap_.take_change();
    };
  }
  FailingChart(const FailingChart&) = delete;
  FailingChart& operator=(const FailingChart&) = delete;
  ~FailingChart() { bitmap_.OnChange = passed_on_; }

 private:
  vcl::TBitmap& bitmap_;
  vcl::TNotifyEvent passed_on_;
  int written_ = 0;
};

// The order in which the Start action draws the chart's points: values 255 down to 0, each
// bar from the base row up. Returns the point's place in it, or -1 for a point never drawn.
inline long drawing_order(const histogram::reference::ReferenceChart& chart, int x, int y) {
  if (x > 255 || !chart.is_black(x, y))
    return -1;
  long before = 0;
  for (int v = 255; v > x; --v)
    before += 500 - chart.top[std::size_t(v)];
  return before + (499 - y);
}

inline long points_drawn(const histogram::reference::ReferenceChart& chart) {
  return drawing_order(chart, 0, chart.top[0]) + 1;
}

}  // namespace failing_chart
