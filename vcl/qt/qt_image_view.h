#pragma once

#include <QWidget>

#include "vcl/core/image.h"

namespace vcl::qt {

// Shows a picture view's picture at natural size from the top-left corner; the widget's
// bounds clip it.
class ImageView : public QWidget {
 public:
  ImageView(TImage& image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TImage& image_;
};

}  // namespace vcl::qt
