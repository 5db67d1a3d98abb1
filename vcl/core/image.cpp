#include "image.h"

#include "property_codecs.h"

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
  if (HandleAllocated())
    backend::invalidate(*this);
}

const ClassInfo& TImage::info() {
  static const ClassInfo info{.name = "TImage",
                              .parent = &TControl::info(),
                              .create = [] { return std::make_unique<TImage>(); },
                              .properties = {
                                  property<PictureDataCodec>("Picture.Data", &TImage::Picture),
                              }};
  return info;
}

}  // namespace vcl
