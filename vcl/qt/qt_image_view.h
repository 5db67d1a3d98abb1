#pragma once

#include <QImage>
#include <QWidget>

#include "vcl/core/image.h"

namespace vcl::qt {

// Shows a picture view's picture at natural size from the top-left corner; the widget's
// bounds clip it. It paints from a copy in the screen's own point format, made again only when
// the picture has changed, so that a paint is a plain copy rather than a conversion.
class ImageView : public QWidget {
 public:
  ImageView(TImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void copy_for_screen(const TBitmap& bitmap);

  TImage& image_;
  QImage shown_;
};

}  // namespace vcl::qt
