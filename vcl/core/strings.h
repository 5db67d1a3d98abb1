#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "component.h"

namespace vcl {

// A text's lines: it breaks at CR LF, CR or LF, and a text of n breaks has n + 1 lines, as a
// text box holds it.
std::vector<std::string> split_lines(std::string_view text);
// The lines joined by "\n", the line break of the class library's texts; the window backends
// turn it into their window system's own.
std::string join_lines(const std::vector<std::string>& lines);

// A list of text lines, as a text box holds them.
class TStrings : public TPersistent {
 public:
  void Add(std::string line);
  void Clear() { set_lines({}); }
  std::string Text() const { return join_lines(lines()); }
  void SetText(std::string_view text) { set_lines(split_lines(text)); }

  virtual std::vector<std::string> lines() const { return lines_; }

 protected:
  virtual void set_lines(std::vector<std::string> lines) { lines_ = std::move(lines); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vcl
