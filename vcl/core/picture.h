#pragma once

#include "bitmap.h"
#include "component.h"

namespace vcl {

// Holds the graphic a view shows: here always a bitmap, empty until one is loaded or drawn.
// The bitmap lives inside the picture, so `Image1->Picture->Bitmap` costs no pointer to follow.
class TPicture : public TPersistent {
 public:
  TPicture();

  TBitmap Bitmap;

  // Lets a picture member read like the platform's picture property: `Image1->Picture->Bitmap`.
  TPicture* operator->() { return this; }

  void Assign(const TPicture& source);
  bool has_graphic() const { return Bitmap.Width() > 0 && Bitmap.Height() > 0; }

  // Passed on from the bitmap (bitmap.h).
  TNotifyEvent OnChange;
};

}  // namespace vcl
