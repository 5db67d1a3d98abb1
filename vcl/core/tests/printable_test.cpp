/*
 * Checks how printable and in_quotes turn arbitrary bytes into text fit for a message. One test
 * covers which bytes are kept or escaped, the other where a long text is cut and how its length is
 * added.
 */
#include <gtest/gtest.h>

#include "vcl/core/printable.h"

namespace vcl {
namespace {

TEST(Printable, KeepsTextAndEscapesDamagedOrInvisibleBytes) {
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
  };
  // Invalid UTF-8 is escaped byte by byte, while U+0085 decodes properly and is shown by its code
  // point. A backslash is doubled so that a literal \x41 in the text cannot be taken for an
  // escape. The control characters need an explicit length of 6, since a zero byte would otherwise
  // end the string.
  const Case cases[] = {
      {"plain", "Button1", "Button1"},
      {"empty", "", ""},
      {"two-byte and four-byte characters", "gr\xC3\xBC\xC3\x9F \xF0\x9F\x8C\xB9",
       "gr\xC3\xBC\xC3\x9F \xF0\x9F\x8C\xB9"},
      {"a Latin-1 byte", "Gr\xFC\xDF", "Gr\\xFC\\xDF"},
      {"a stray continuation byte", "a\x80z", "a\\x80z"},
      {"a character cut short", "a\xE2\x82", "a\\xE2\\x82"},
      {"a cut character before a good one", "\xE2\x82\xC3\xBC", "\\xE2\\x82\xC3\xBC"},
      {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"an overlong three-byte form", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"control characters", std::string("a\0b\r\n\x7F", 6), "a\\x00b\\x0D\\x0A\\x7F"},
      {"a control character above 127", "\xC2\x85", "\\u{85}"},
      {"the first printable one above 127", "\xC2\xA0", "\xC2\xA0"},
      {"a backslash", "C:\\x41", "C:\\\\x41"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printable(c.text), c.shown) << c.name;
}

// A long text shows as much of its start as fits in max_shown_bytes, never a part of a
// character or of an escape, then its length, so that a damaged length byte cannot fill a
// message with junk.
TEST(Printable, ShowsTheStartOfALongTextAndItsLength) {
  // Each escape takes four characters, so ten fill the 40 that are shown.
  std::string ten_escapes;
  for (int i = 0; i < 10; ++i)
    ten_escapes += "\\xFF";
  const std::string a38(38, 'a'), a39(39, 'a'), a40(40, 'a');
  struct Case {
    const char* name;
    std::string text;
    std::string shown;
    std::string in_quotes;
  };
  // The limit applies to the shown form: 38 letters and \x01 are only 39 bytes, but the escape
  // would reach 42, so it is dropped whole. The closing quote comes before the length, which is
  // not part of the text.
  const Case cases[] = {
      {"just fits", a40, a40, '"' + a40 + '"'},
      {"one byte more", a40 + "b", a40 + "... (41 bytes)", '"' + a40 + "...\" (41 bytes)"},
      {"damaged bytes", std::string(255, '\xFF'), ten_escapes + "... (255 bytes)",
       '"' + ten_escapes + "...\" (255 bytes)"},
      {"a character across the end", a39 + "\xC3\xBC", a39 + "... (41 bytes)",
       '"' + a39 + "...\" (41 bytes)"},
      {"an escape across the end", a38 + "\x01", a38 + "... (39 bytes)",
       '"' + a38 + "...\" (39 bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printable(c.text), c.shown) << c.name;
    EXPECT_EQ(in_quotes(c.text), c.in_quotes) << c.name;
  }
  // With another quote character, an apostrophe inside the text stays as it is.
  EXPECT_EQ(in_quotes("it's", '\''), "'it's'");
}

}  // namespace
}  // namespace vcl
