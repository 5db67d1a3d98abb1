/*
 * Passes the bitmap's change notices on as the picture's own.
 */
#include "picture.h"

namespace vcl {

TPicture::TPicture() {
  Bitmap.OnChange = [this](TObject*) {
    if (OnChange)
      OnChange(this);
  };
}

void TPicture::Assign(const TPicture& source) {
  Bitmap.Assign(source.Bitmap);
}

}  // namespace vcl
