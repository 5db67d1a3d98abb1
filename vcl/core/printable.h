#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

// `text` as a message may show it: valid UTF-8 stays as it is, while a byte that is not part
// of a valid UTF-8 character, and every control character, becomes `\xNN` (`\u{NN}` for a
// control character above 127). A backslash becomes `\\`, so that an escape always means a
// damaged or invisible byte and never the text itself. Names and strings read from files go
// through it before they are put into a failure's message. A text that would take more than
// `max_shown_bytes` of the message shows its first characters that fit, whole, then "..." and
// its length,
// so that a damaged name or value of hundreds of bytes cannot fill the message.
inline constexpr std::size_t max_shown_bytes = 40;
std::string printable(std::string_view text);
// The same between `quote`s, the length after the closing one: "Caption" or "xxxx..." (300 bytes).
std::string in_quotes(std::string_view text, char quote = '"');

}  // namespace vcl
