#pragma once

#include <string>
#include <vector>

#include "component.h"

namespace vcl {

// A list of text lines, as a text box holds them.
class TStrings : public TPersistent {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const {
    return lines_.at(static_cast<std::size_t>(index));
  }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }
  // The lines joined by CR LF, as the platform's controls take them.
  std::string Text() const;
  void SetText(const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace vcl
