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

  // A change of the picture only marks the view; the window backend paints it once the
  // current event has returned, however many points changed.
  bool needs_repaint() const { return needs_repaint_; }
  // Called by whoever painted the view, with the picture as it now is on screen.
  void repainted();

 protected:
  backend::Handle create_native() override { return backend::create_image(*this); }

 private:
  void picture_changed();

  bool needs_repaint_ = false;
};

}  // namespace vcl
