#pragma once

#include <optional>
#include <string>

#include "backend.h"
#include "colors.h"
#include "component.h"
#include "font.h"
#include "property.h"

namespace vcl {

// A component with a place on a form. Bounds are in pixels, relative to the parent's client
// area (the screen, for a form).
class TControl : public TComponent {
 protected:
  void bounds_changed();
  // Shows the new text of a control that has a native object.
  void text_changed();

 public:
  Property<int, TControl, &TControl::bounds_changed> Left{this};
  Property<int, TControl, &TControl::bounds_changed> Top{this};
  Property<int, TControl, &TControl::bounds_changed> Width{this};
  Property<int, TControl, &TControl::bounds_changed> Height{this};

  TControl* Parent = nullptr;
  // The place in the parent's keyboard order; -1 for a control that takes no focus.
  int TabOrder = -1;
  TColor Color = clBtnFace;
  TFont Font;
  // A control with ParentFont draws with its parent's font rather than its own.
  bool ParentFont = true;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

  // Moves and sizes the control at once: one move on screen, to the whole new bounds.
  void SetBounds(int left, int top, int width, int height);

  // Takes the bounds the user gave the native object, by moving or sizing a window, without
  // sending them back to it.
  void native_bounds_changed(int left, int top, int width, int height);

  // The bounds and font height the stored form gave the control, at the form's stored
  // density; kept when the form is first laid out, so that laying it out again for another
  // density scales from them and nothing drifts however often the density changes.
  struct StoredLayout {
    int left, top, width, height, font_height;
  };
  std::optional<StoredLayout> stored_layout;

  // The font the control draws with.
  const TFont& effective_font() const {
    return ParentFont && Parent != nullptr ? Parent->effective_font() : Font;
  }

  // The native object on screen, made by CreateHandle; null before.
  backend::Native* handle() const { return handle_.get(); }
  bool HandleAllocated() const { return handle_ != nullptr; }
  // Makes the native object, its parent's first, and gives it the control's state.
  virtual void CreateHandle();
  // Takes the control off the screen; the control itself stays as it is.
  virtual void DestroyHandle() { handle_.reset(); }
  // Gives the native object, if there is one, the control's font and colour as they now are.
  void send_font_and_color();

 protected:
  // A control without a native object of its own returns none.
  virtual backend::Handle create_native() { return nullptr; }
  // The text the native object shows, if it shows one.
  virtual std::optional<std::string> native_text() const { return std::nullopt; }

 private:
  // Sets the bounds without telling anyone; returns whether they changed.
  bool assign_bounds(int left, int top, int width, int height);

  backend::Handle handle_;
};

}  // namespace vcl
