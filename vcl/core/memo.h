#pragma once

#include <string>
#include <string_view>

#include "control.h"
#include "strings.h"

namespace vcl {

// A multi-line text box that the user may edit.
class TMemo : public TControl {
 public:
  TMemo() { Color = clWindow; }

  TStrings Lines;

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

  // Called by the window backend with the whole text after the user changed it.
  void text_edited(std::string_view text);

 protected:
  backend::Handle create_native() override { return backend::create_memo(*this); }
  std::optional<std::string> native_text() const override;
};

}  // namespace vcl
