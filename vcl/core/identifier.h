#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vcl {

// Names of classes, components and properties compare without regard to case, as in the
// language the stored forms come from.
inline bool same_identifier(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace vcl
