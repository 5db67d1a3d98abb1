/*
 * Moves a text box's lines between the kept list and the window as the window comes and goes, so
 * that one of them holds the text at a time.
 */
#include "memo.h"

#include "property_codecs.h"

namespace vcl {

std::vector<std::string> TMemoLines::lines() const {
  return memo_.HandleAllocated() ? split_lines(backend::get_text(memo_)) : TStrings::lines();
}

void TMemoLines::set_lines(std::vector<std::string> lines) {
  if (memo_.HandleAllocated())
    backend::set_text(memo_, join_lines(lines));
  else
    TStrings::set_lines(std::move(lines));
}

void TMemoLines::window_created() {
  backend::set_text(memo_, join_lines(TStrings::lines()));
  // The qualified call empties the kept list; the override would clear the window just filled.
  TStrings::set_lines({});
}

void TMemoLines::window_destroying() {
  TStrings::set_lines(split_lines(backend::get_text(memo_)));
}

void TMemo::CreateHandle() {
  // A second pass would overwrite the user's text with the kept list, by then empty.
  if (HandleAllocated())
    return;
  TControl::CreateHandle();
  Lines.window_created();
}

void TMemo::DestroyHandle() {
  // The text must be read before the base class destroys the window that holds it.
  if (HandleAllocated())
    Lines.window_destroying();
  TControl::DestroyHandle();
}

const ClassInfo& TMemo::info() {
  static const ClassInfo info{.name = "TMemo",
                              .parent = &TControl::info(),
                              .create = [] { return std::make_unique<TMemo>(); },
                              .properties = {
                                  property<StringsCodec>("Lines.Strings", &TMemo::Lines),
                                  property<IntegerCodec>("TabOrder", &TMemo::TabOrder),
                              }};
  return info;
}

}  // namespace vcl
