/*
 * Keeps a control's fields and its native object in step. Changes go to the backend only while a
 * handle exists; CreateHandle sends the state gathered before that, and bounds reported by the
 * window are stored without being sent back.
 */
#include "control.h"

#include "property_codecs.h"

namespace vcl {

void TControl::bounds_changed() {
  if (handle_)
    backend::set_bounds(*this);
}

bool TControl::assign_bounds(int left, int top, int width, int height) {
  if (Left == left && Top == top && Width == width && Height == height)
    return false;
  // Setting each property the ordinary way would call bounds_changed up to four times, showing
  // half-changed bounds in between.
  Left.set_quietly(left);
  Top.set_quietly(top);
  Width.set_quietly(width);
  Height.set_quietly(height);
  return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (assign_bounds(left, top, width, height))
    bounds_changed();
}

void TControl::native_bounds_changed(int left, int top, int width, int height) {
  assign_bounds(left, top, width, height);
}

void TControl::text_changed() {
  if (!handle_)
    return;
  if (const std::optional<std::string> text = native_text())
    backend::set_text(*this, *text);
}

void TControl::send_font_and_color() {
  if (!handle_)
    return;
  backend::set_font(*this, effective_font());
  backend::set_color(*this, Color);
}

void TControl::CreateHandle() {
  if (handle_)
    return;
  // Goes up the Parent chain first, so the outermost control's object is made before those inside
  // it.
  if (Parent != nullptr)
    Parent->CreateHandle();
  handle_ = create_native();
  // create_native may give none, as TControl's own does; there is then nothing to send state to,
  // and a later call tries again.
  if (!handle_)
    return;
  backend::set_bounds(*this);
  send_font_and_color();
  if (const std::optional<std::string> text = native_text())
    backend::set_text(*this, *text);
}

const ClassInfo& TControl::info() {
  static const ClassInfo info{.name = "TControl",
                              .parent = &TComponent::info(),
                              .create = [] { return std::make_unique<TControl>(); },
                              .properties = {
                                  property<IntegerCodec>("Left", &TControl::Left),
                                  property<IntegerCodec>("Top", &TControl::Top),
                                  property<IntegerCodec>("Width", &TControl::Width),
                                  property<IntegerCodec>("Height", &TControl::Height),
                              }};
  return info;
}

}  // namespace vcl
