#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include "vcl/core/image.h"

namespace vcl::qt {

// Shows a picture view's picture at natural size from the top-left corner; the widget's
// bounds clip it. It paints from a copy in the screen's own point format, so that a paint is
// a plain copy rather than a conversion. Only the part of the picture the view shows is
// converted, and only when the picture has changed since, or the view has grown over points
// never converted.
class ImageView : public QWidget {
 public:
  ImageView(TImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void copy_for_screen(const TBitmap& bitmap, const QRect& points);

  TImage& image_;
  QImage shown_;
  // The points of `shown_` that hold the picture as it is; the rest may be stale.
  QRect current_;
};

}  // namespace vcl::qt
