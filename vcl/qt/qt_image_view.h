#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "vcl/core/image.h"
#include "vcl/core/screen_copy.h"

namespace vcl::qt {

// Shows a picture view's picture at natural size from the top-left corner; the widget's
// bounds clip it. It paints from a copy in the screen's own point format, which the core
// keeps up to date (ScreenCopy), so that a paint is a plain copy rather than a conversion.
class ImageView : public QWidget, private ScreenCopy::View {
 public:
  ImageView(TImage& image, QWidget* parent);

  // Once the current event has returned, brings the copy up to date and repaints what the
  // picture changed, nothing when no point changed.
  void picture_changed();

  // For tests: while `failing`, every copy of the picture the view makes fails, as it does when
  // memory runs short.
  void fail_copies(bool failing) { failing_copies_ = failing; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Brings the copy up to date with the picture; returns the part of the view, in Qt's units,
  // to paint again.
  QRegion bring_up_to_date();
  ScreenCopy::Rows make_copy(int width, int height) override;
  void invalidate(const PointRect& points) override;
  void report_later(std::exception_ptr failure) override;

  TImage& image_;
  QImage shown_;
  ScreenCopy copy_;
  QRegion to_repaint_;
  bool failing_copies_ = false;
};

}  // namespace vcl::qt
