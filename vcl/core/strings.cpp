/*
 * Splits text into lines, joins lines into text, and adds a line to a list by replacing the whole
 * list.
 */
#include "strings.h"

namespace vcl {

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // Skips the LF of a CR LF pair, which would otherwise count as a second break.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (&line != &lines.front())
      text += '\n';
    text += line;
  }
  return text;
}

// Goes through the virtual lines() and set_lines(), so it also works for a derived list that keeps
// its lines elsewhere.
void TStrings::Add(std::string line) {
  std::vector<std::string> added = lines();
  added.push_back(std::move(line));
  set_lines(std::move(added));
}

}  // namespace vcl
