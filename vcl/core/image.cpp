#include "image.h"

namespace vcl {

TImage::TImage() {
  Picture.OnChange = [this](TObject*) { picture_changed(); };
}

void TImage::repainted() {
  needs_repaint_ = false;
  Picture.take_change();
}

void TImage::picture_changed() {
  needs_repaint_ = true;
}

}  // namespace vcl
