/*
 * Describes the button class to the code that reads and writes forms: its stored name, its parent
 * class, how to make a new one, and the properties it adds to TControl's.
 */
#include "button.h"

#include "property_codecs.h"

namespace vcl {

const ClassInfo& TButton::info() {
  static const ClassInfo info{.name = "TButton",
                              .parent = &TControl::info(),
                              .create = [] { return std::make_unique<TButton>(); },
                              .properties = {
                                  property<StringCodec>("Caption", &TButton::Caption),
                                  property<IntegerCodec>("TabOrder", &TButton::TabOrder),
                                  property<EventCodec>("OnClick", &TButton::OnClick),
                              }};
  return info;
}

}  // namespace vcl
