#pragma once

#include <string>
#include <vector>

#include "control.h"
#include "strings.h"

namespace vcl {

class TMemo;

// The lines of a text box. While the text box has its window they are the text in it, which
// the user edits there, as on the platform; before the window comes and once it has gone,
// they are kept here.
class TMemoLines : public TStrings {
 public:
  explicit TMemoLines(TMemo& memo) : memo_(memo) {}

  std::vector<std::string> lines() const override;

 private:
  friend class TMemo;
  void set_lines(std::vector<std::string> lines) override;
  // The window takes the kept lines, and holds them from then on.
  void window_created();
  // The window's text is kept, as the user left it.
  void window_destroying();

  TMemo& memo_;
};

// A multi-line text box that the user may edit.
class TMemo : public TControl {
 public:
  TMemo() { Color = clWindow; }

  TMemoLines Lines{*this};

  static const ClassInfo& info();
  const ClassInfo& class_info() const override { return info(); }

  void CreateHandle() override;
  void DestroyHandle() override;

 protected:
  backend::Handle create_native() override { return backend::create_memo(*this); }
};

}  // namespace vcl
