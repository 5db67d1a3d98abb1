/*
 * Defines the published tables of the button and the memo: each names its parent table, a function
 * that makes an object, and the properties that can be read and stored. Lookups reach what
 * TControl publishes through the parent pointer, so only the additions are listed here.
 */
#include "button.h"
#include "memo.h"
#include "property_codecs.h"

namespace vcl {

const ClassInfo& TButton::info() {
  // Built on the first call and kept until the program ends, so pointers to it and its entries
  // stay valid; FindClass and event handlers hold such pointers.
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

const ClassInfo& TMemo::info() {
  static const ClassInfo info{"TMemo",
                              &TControl::info(),
                              [] { return std::make_unique<TMemo>(); },
                              {
                                  property<TMemo, StringsCodec>(
                                      "Lines.Strings", [](TMemo & c) -> auto& { return c.Lines; }),
                                  property<TMemo, IntegerCodec>(
                                      "TabOrder", [](TMemo & c) -> auto& { return c.TabOrder; }),
                              },
                              {},
                              {}};
  return info;
}

}  // namespace vcl
