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

  // A change of the picture only asks for a repaint; the window backend paints the view once
  // the current event has returned, however many points changed. The picture counts what it
  // has told; the view remembers the count it last showed, so a change told while the view
  // could not take it (a failed or intercepted notification) still shows at the next paint.
  bool needs_repaint() const { return Picture.Bitmap.changes_told() != changes_shown_; }
  // Called by whoever painted the view, or took the picture as it now is for the paint it asked
  // for.
  void repainted();

 protected:
  backend::Handle create_native() override { return backend::create_image(*this); }

 private:
  void picture_changed();

  std::uint64_t changes_shown_ = 0;
};

}  // namespace vcl
