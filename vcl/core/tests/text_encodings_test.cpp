/*
 * Checks the conversions between UTF-8, UTF-16 and Windows-1252, and the reading of stored strings
 * built on them. Tables pair input with expected output, and several tests also convert back, so
 * that the two directions and the is_utf8 check must agree. Damaged input gives replacement
 * characters in the Unicode conversions, but no result at all on the way to Windows-1252.
 */
#include <gtest/gtest.h>

#include <string>

#include "vcl/core/form_stream.h"
#include "vcl/core/text_encodings.h"

namespace vcl {
namespace {

TEST(TextEncodings, Utf8ToUtf16ShowsEachByteThatStartsNoCharacterAsAReplacement) {
  const struct {
    const char* name;
    std::string utf8;
    // One U+FFFD stands for each bad byte, not for each bad sequence: E2 82 before z gives two,
    // and the three bytes of a surrogate give three.
    std::u16string utf16;
  } cases[] = {
      {"ASCII", "Start", u"Start"},
      {"two- and three-byte characters", "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC",
       u"Gr\u00FC\u00DF \u20AC"},
      {"a character outside the first plane", "\xF0\x9F\x8C\xB9", u"\U0001F339"},
      {"Latin-1 bytes", "Gr\xFC\xDF", u"Gr\uFFFD\uFFFD"},
      {"a character cut short", "a\xE2\x82z", u"a\uFFFD\uFFFDz"},
      {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8_to_utf16(c.utf8), c.utf16) << c.name;
    // A replaced byte comes back as EF BF BD instead of itself, so the round trip restores the
    // input exactly when it was UTF-8.
    EXPECT_EQ(is_utf8(c.utf8), utf16_to_utf8(c.utf16) == c.utf8) << c.name;
  }
}

TEST(TextEncodings, Utf16ToUtf8ShowsALoneSurrogateHalfAsAReplacement) {
  EXPECT_EQ(utf16_to_utf8(u"a\U0001F339"), "a\xF0\x9F\x8C\xB9");
  // The expected literal is split before b, which is a hex digit and would otherwise be read as
  // part of the \xBD escape.
  EXPECT_EQ(utf16_to_utf8(std::u16string{u'a', 0xD800, u'b'}),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(utf16_to_utf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");
  EXPECT_TRUE(is_utf16(u"a\U0001F339"));
  EXPECT_FALSE(is_utf16(std::u16string{0xD800}));
  // A pair in the wrong order counts as two lone halves.
  EXPECT_FALSE(is_utf16(std::u16string{0xDC00, 0xD800}));
}

TEST(TextEncodings, Windows1252GivesEveryByteACharacterAndBack) {
  const struct {
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\x80", "\xE2\x82\xAC"},                                              // the euro sign
      {"\x9F", "\xC5\xB8"},                                                  // Y with diaeresis
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // unassigned
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windows_1252_to_utf8(c.bytes), c.utf8);
    EXPECT_EQ(utf8_to_windows_1252(c.utf8), c.bytes);
  }
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(utf8_to_windows_1252(windows_1252_to_utf8(one)), one) << byte;
  }
  EXPECT_EQ(utf8_to_windows_1252("\xC4\x80"), std::nullopt) << "U+0100 has no byte";
  // Byte 0x80 is the euro sign, so U+0080 has nowhere to go, unlike the unassigned U+0081.
  EXPECT_EQ(utf8_to_windows_1252("\xC2\x80"), std::nullopt) << "U+0080 has no byte";
  EXPECT_EQ(utf8_to_windows_1252("\xFF"), std::nullopt) << "not UTF-8";
}

// What the program shows for a stored string: a short string's bytes are UTF-8 when they
// can be, else the ANSI code page's.
TEST(TextEncodings, AStoredStringReadsAsUtf8OrElseAsTheAnsiCodePage) {
  const auto stored = [](ValueType type, std::string text) {
    StoredValue v;
    v.type = type;
    v.text = std::move(text);
    return v;
  };
  // FC and DF start no UTF-8 character, so that string falls back to the code page. In the long
  // string each of the 300 bytes E9 grows to C3 A9. The UTF8String and WString values hold UTF-8
  // already and come out unchanged.
  const struct {
    StoredValue value;
    std::string shown;
  } cases[] = {
      {stored(ValueType::String, "Gr\xFC\xDF"), "Gr\xC3\xBC\xC3\x9F"},
      {stored(ValueType::LString, std::string(300, '\xE9')),
       [] {
         std::string e;
         for (int i = 0; i < 300; ++i)
           e += "\xC3\xA9";
         return e;
       }()},
      {stored(ValueType::String, "Gr\xC3\xBC\xC3\x9F"), "Gr\xC3\xBC\xC3\x9F"},
      {stored(ValueType::String, "Start"), "Start"},
      {stored(ValueType::UTF8String, "Gr\xC3\xBC\xC3\x9F"), "Gr\xC3\xBC\xC3\x9F"},
      {stored(ValueType::WString, "\xE2\x82\xAC"), "\xE2\x82\xAC"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stored_string_text(c.value), c.shown) << c.value.text;
}

}  // namespace
}  // namespace vcl
