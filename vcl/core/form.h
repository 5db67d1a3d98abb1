#pragma once

#include <string>

#include "control.h"

namespace vcl {

// A top-level window. Left and Top place it on the screen; Width and Height are its outer size,
// frame and caption included.
class TForm : public TControl {
 public:
  TForm() { ParentFont = false; }
  // The controls go before the window that holds them, so that no native child outlives
  // its native parent.
  ~TForm() override { DestroyComponents(); }

  Property<std::string, TControl, &TForm::text_changed> Caption{this};
  // The density the stored positions and sizes were laid out at, and the height of a line of
  // the form's font at that density.
  int PixelsPerInch = 96;
  int TextHeight = 13;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

  // Scales the form's and its controls' positions, sizes and fonts to the screen's density,
  // moves the form inside the screen's work area where it would reach beyond it, then makes
  // the window and the controls on it.
  void CreateHandle() override;
  void DestroyHandle() override;
  void Show();

  // What the window system's callbacks for a form do (backend.h, namespace events).
  void density_changed(int pixels_per_inch, backend::ScreenRect suggested);
  void system_colors_changed();

 protected:
  backend::Handle create_native() override { return backend::create_form(*this); }
  std::optional<std::string> native_text() const override { return Caption.get(); }

 private:
  template <typename F>
  void for_each_control(F visit) const;
  void apply_tab_order() const;
  // Lays the controls and the fonts out for `pixels_per_inch` from the stored layout, and gives
  // the form the outer rectangle `outer` moved and sized to lie inside the work area.
  void lay_out(int pixels_per_inch, backend::ScreenRect outer);
  // Keeps the layout as read, once for the form and each control; gives the form's.
  const StoredLayout& keep_stored_layout();
  // Gives the form and each of its controls their font and colour again.
  void send_fonts_and_colors();

  // The density and text height of the stored layout, once it is kept.
  int stored_pixels_per_inch_ = 0;
  int stored_text_height_ = 0;
};

}  // namespace vcl
