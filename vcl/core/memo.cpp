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
