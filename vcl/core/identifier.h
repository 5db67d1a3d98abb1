#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace vcl {

// Names of classes, components and properties compare without regard to the case of their
// ASCII letters, as in the language the stored forms come from. Other bytes compare exactly,
// whatever locale the window system has set for the C library.
inline char fold_identifier_char(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool same_identifier(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return fold_identifier_char(x) == fold_identifier_char(y);
         });
}

// Names may hold letters of any script: outside ASCII every character counts as a letter
// except spaces, punctuation and symbols.
bool is_name_letter(char32_t c);
// A component's name: UTF-8, a letter (or '_'), then letters and digits.
bool is_identifier(std::string_view text);
// A property's path or a class name as the text form writes it: an identifier that may also
// hold dots after its first letter ("Font.Name").
bool is_dotted_identifier(std::string_view text);

// The one spelling of a name that all its spellings share, for looking names up in a table.
inline std::string folded_identifier(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), fold_identifier_char);
  return folded;
}

}  // namespace vcl
