#include "control.h"

#include "property_codecs.h"

namespace vcl {

void TControl::bounds_changed() {
  if (handle_ && !taking_native_bounds_)
    backend::set_bounds(*this);
}

void TControl::native_bounds_changed(int left, int top, int width, int height) {
  taking_native_bounds_ = true;
  SetBounds(left, top, width, height);
  taking_native_bounds_ = false;
}

void TControl::text_changed() {
  if (!handle_)
    return;
  if (const std::optional<std::string> text = native_text())
    backend::set_text(*this, *text);
}

void TControl::CreateHandle() {
  if (handle_)
    return;
  if (Parent != nullptr)
    Parent->CreateHandle();
  handle_ = create_native();
  if (!handle_)
    return;
  backend::set_bounds(*this);
  backend::set_font(*this, effective_font());
  backend::set_color(*this, Color);
  if (const std::optional<std::string> text = native_text())
    backend::set_text(*this, *text);
}

const ClassInfo& TControl::info() {
  static const ClassInfo info{"TControl",
                              &TComponent::info(),
                              [] { return std::make_unique<TControl>(); },
                              {
                                  property<TControl, IntegerCodec>(
                                      "Left", [](TControl & c) -> auto& { return c.Left; }),
                                  property<TControl, IntegerCodec>(
                                      "Top", [](TControl & c) -> auto& { return c.Top; }),
                                  property<TControl, IntegerCodec>(
                                      "Width", [](TControl & c) -> auto& { return c.Width; }),
                                  property<TControl, IntegerCodec>(
                                      "Height", [](TControl & c) -> auto& { return c.Height; }),
                              },
                              {},
                              {}};
  return info;
}

}  // namespace vcl
