/*
 * Runs printable() over a table of byte strings and compares each result with the text expected,
 * naming the case on failure.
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

}  // namespace
}  // namespace vcl
