#pragma once

#include <string>
#include <string_view>

namespace vcl {

// `text` as a message may show it: valid UTF-8 stays as it is, while a byte that is not part
// of a valid UTF-8 character, and every control character, becomes `\xNN` (`\u{NN}` for a
// control character above 127). A backslash becomes `\\`, so that an escape always means a
// damaged or invisible byte and never the text itself. Names and strings read from files go
// through it before they are put into a failure's message.
std::string printable(std::string_view text);

}  // namespace vcl
