#pragma once

#include <QImage>
#include <QWidget>

#include "vcl/core/image.h"
#include "vcl/core/screen_copy.h"

namespace vcl::qt {

// Shows a picture view's picture at natural size from the top-left corner; the widget's
// bounds clip it. It paints from a copy in the screen's own point format, so that a paint is
// a plain copy rather than a conversion; what of it is converted again is the core's to say
// (ScreenCopy).
class ImageView : public QWidget {
 public:
  ImageView(TImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TImage& image_;
  QImage shown_;
  ScreenCopy copy_;
};

}  // namespace vcl::qt
