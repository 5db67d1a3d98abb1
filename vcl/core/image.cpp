/*
 * Hooks a picture's change notice to a repaint request, counts which changes the view has shown,
 * and publishes the bitmap for stored forms.
 */
#include "image.h"

#include "property_codecs.h"

namespace vcl {

TImage::TImage() {
  // The handler holds this object's address, so it serves only the object built here.
  Picture.OnChange = [this](TObject*) { picture_changed(); };
}

void TImage::repainted() {
  changes_shown_ = Picture.Bitmap.changes_told();
  Picture.Bitmap.take_change();
}

void TImage::picture_changed() {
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
