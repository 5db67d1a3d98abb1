// Each of the committed small forms shows one thing the compiler must get right.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tools/formc/stored_float.h"
#include "tools/formc/tests/machine_extended.h"
#include "tools/formc/text_form.h"
#include "vcl/core/files.h"

namespace formc {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the file's bytes unchanged, byte order mark and invalid UTF-8 included, since some tests
// depend on them.
std::string fixture(const char* name) {
  const Bytes bytes = vcl::read_file((std::filesystem::path(FORMS_DIR) / name).string());
  return std::string(bytes.begin(), bytes.end());
}

// The file name serves as the prefix of error messages, so only a test that checks a message needs
// to pass one.
Bytes compile(const std::string& text, const std::string& file = "form.dfm") {
  return vcl::write_form_stream(parse_text_form(text, file, FORMS_DIR));
}

bool contains(const Bytes& stream, const Bytes& part) {
  return std::search(stream.begin(), stream.end(), part.begin(), part.end()) != stream.end();
}

TEST(FixtureForms, AByteOrderMarkIsSkipped) {
  const std::string marked = fixture("byte_order_mark.dfm");
  // Without this check, a fixture saved without its mark would lose three bytes of real text in
  // the next line.
  ASSERT_TRUE(marked.starts_with("\xEF\xBB\xBF"));
  EXPECT_EQ(compile(marked), compile(marked.substr(3)));
}

TEST(FixtureForms, NamesMayHoldLettersOfAnyScript) {
  const vcl::StoredObject form =
      vcl::parse_form_stream(compile(fixture("names_outside_ascii.dfm")));
  EXPECT_EQ(form.name, "\xD0\x92\xD0\xB8\xD1\x85\xD1\x96\xD0\xB4");
  const vcl::StoredObject& button = form.children.at(0);
  // The literal is split because a hexadecimal escape takes in every hex digit after it: "\xAE1"
  // would be one escape too large for a char. The C of "Click" below would be swallowed in the
  // same way.
  EXPECT_EQ(button.name,
            "\xE6\x8C\x89\xE9\x92\xAE"
            "1");
  EXPECT_EQ(button.properties.at(0).value,
            vcl::ident_value("\xD0\x92\xD0\xB8\xD1\x85\xD1\x96\xD0\xB4"
                             "Click"));
}

TEST(FixtureForms, TextOutsideAsciiIsStoredAsUtf16) {
  // The length after the type byte 0x12 is four bytes wide and counts UTF-16 units, not bytes: 4
  // units take 8 bytes, low byte first, and é is E9 00. The short string below has a single length
  // byte. The surrogate pair at the end is D83D DE00, which stands for U+1F600.
  const Bytes stream = compile(fixture("text_outside_ascii.dfm"));
  // 'Café': a wide string of 4 units; 'Plain' stays a short string.
  EXPECT_TRUE(contains(stream, {'C', 'a', 'p', 't', 'i', 'o', 'n', 0x12, 4,    0,
                                0,   0,   'C', 0,   'a', 0,   'f', 0,    0xE9, 0}));
  EXPECT_TRUE(contains(stream, {'H', 'i', 'n', 't', 0x06, 5, 'P', 'l', 'a', 'i', 'n'}));
  // A character beyond U+FFFF, written as two #codes, is its surrogate pair.
  EXPECT_TRUE(contains(stream, {0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(FixtureForms, BytesThatAreNotUtf8AreRefusedWhereTheyStand) {
  EXPECT_THAT([] { compile(fixture("not_utf8.dfm"), "not_utf8.dfm"); },
              ::testing::ThrowsMessage<TextFormError>(::testing::StrEq(
                  "not_utf8.dfm:3:14: the text is not UTF-8: byte 0xE9 does not start or "
                  "continue a character")));
}

TEST(FixtureForms, FloatsAreTheNearestValueOfTheirType) {
  const vcl::StoredObject form = vcl::parse_form_stream(compile(fixture("floats.dfm")));
  // Properties are looked up by position, so the order in floats.dfm must match the indexes below.
  const auto extended = [&](std::size_t i) {
    const vcl::StoredValue& v = form.properties.at(i).value;
    EXPECT_EQ(v.type, vcl::ValueType::Extended);
    return Bytes(v.float_bytes.begin(), v.float_bytes.end());
  };
  // Zoom, Tenth, Scale, Offset, Huge, Tiny: from exact rational arithmetic.
  EXPECT_EQ(extended(0), (Bytes{0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFE, 0x3F}));
  EXPECT_EQ(extended(1), (Bytes{0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}));
  EXPECT_EQ(extended(2), (Bytes{0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F}));
  EXPECT_EQ(extended(3), (Bytes{0, 0, 0, 0, 0, 0, 0, 0xB0, 0x00, 0xC0}));
  // The largest finite extended has an all-ones mantissa and exponent 0x7FFE; the value after it
  // is the smallest subnormal, with only the lowest mantissa bit set.
  EXPECT_EQ(extended(4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}));
  EXPECT_EQ(extended(5), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(form.properties.at(6).value.type, vcl::ValueType::Single);
  // All ten bytes are compared, so the six after a single have to be zero as well.
  EXPECT_EQ(form.properties.at(6).value.float_bytes, machine_float_bytes(0.25f));
  EXPECT_EQ(form.properties.at(7).value.type, vcl::ValueType::Date);
  EXPECT_EQ(form.properties.at(7).value.float_bytes, machine_float_bytes(45000.5));
  EXPECT_EQ(form.properties.at(8).value.type, vcl::ValueType::Currency);
  // Currency is stored as a whole number of ten-thousandths: 199900 is 19.99.
  EXPECT_EQ(form.properties.at(8).value.integer, 199900);
}

}  // namespace
}  // namespace formc
