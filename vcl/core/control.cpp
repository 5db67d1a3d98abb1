#include "control.h"

#include "property_codecs.h"

namespace vcl {

const ClassInfo& TComponent::info() {
  static const ClassInfo info{"TComponent", nullptr, [] { return std::make_unique<TComponent>(); },
                              {},           {},      {}};
  return info;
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
