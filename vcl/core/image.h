#pragma once

#include "control.h"
#include "picture.h"

namespace vcl {

// A view of a picture at natural size from its top-left corner, clipped to the view.
class TImage : public TControl {
 public:
  TImage();

  TPicture Picture;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

  // A change of the picture only asks for a repaint, which the backend makes once the current
  // event has returned (screen_copy.h). Whether the view has shown every change told
  // (bitmap.h).
  bool needs_repaint() const { return Picture.Bitmap.changes_told() != changes_shown_; }
  // The view has taken the picture as it now is: the end of the bitmap's change (bitmap.h).
  void repainted();

 protected:
  backend::Handle create_native() override { return backend::create_image(*this); }

 private:
  void picture_changed();

  std::uint64_t changes_shown_ = 0;
};

}  // namespace vcl
