#include "button.h"
#include "memo.h"
#include "property_codecs.h"

namespace vcl {

std::optional<std::string> TMemo::native_text() const {
  std::string text;
  for (const std::string& line : Lines.lines()) {
    if (&line != &Lines.lines().front())
      text += '\n';
    text += line;
  }
  return text;
}

void TMemo::text_edited(std::string_view text) {
  // A text box always holds at least one line, empty or not.
  Lines.SetText(std::string(text));
  if (Lines.Count() == 0 || (!text.empty() && text.back() == '\n'))
    Lines.Add("");
}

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
