#include "button.h"

#include "property_codecs.h"

namespace vcl {

const ClassInfo& TButton::info() {
  static const ClassInfo info{"TButton",
                              &TControl::info(),
                              [] { return std::make_unique<TButton>(); },
                              {
                                  property<TButton, StringCodec>(
                                      "Caption", [](TButton & c) -> auto& { return c.Caption; }),
                                  property<TButton, IntegerCodec>(
                                      "TabOrder", [](TButton & c) -> auto& { return c.TabOrder; }),
                                  property<TButton, EventCodec>(
                                      "OnClick", [](TButton & c) -> auto& { return c.OnClick; }),
                              },
                              {},
                              {}};
  return info;
}

}  // namespace vcl
