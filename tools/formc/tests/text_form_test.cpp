/*
 * Checks the text form parser from both ends: the tree it builds for small snippets, and the bytes
 * that tree becomes as a form stream. Snippets go through parse, or through value_of when one
 * property value matters, and the result is compared with values built by hand. The compile test
 * lays out the wanted stream field by field in Expected and compares it with what
 * write_form_stream makes of the same form. The error tests run tables of malformed texts and
 * match a part of the message, often with its position. The bitmaps and Unit1.dfm are read from
 * RESOURCES_DIR.
 */
#include "tools/formc/text_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/formc/stored_form_types.h"
#include "tools/formc/tests/machine_extended.h"
#include "vcl/core/files.h"

namespace formc {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// The name "form.dfm" is what the expected error messages start with, and `bitmap '...'` values
// are looked up in RESOURCES_DIR.
StoredObject parse(std::string_view text) {
  return parse_text_form(text, "form.dfm", RESOURCES_DIR);
}

StoredValue value_of(std::string_view text) {
  const std::string form = "object A: T\n  P = " + std::string(text) + "\nend\n";
  return parse(form).properties.at(0).value;
}

TEST(TextForm, ReadsEveryKindOfValue) {
  EXPECT_EQ(value_of("-11"), vcl::integer_value(-11));
  EXPECT_EQ(value_of("$FF"), vcl::integer_value(255));
  // 70000 is past the 16-bit range, so the next larger integer type has to be chosen.
  EXPECT_EQ(value_of("70000").type, ValueType::Int32);
  EXPECT_EQ(value_of("'It''s'").text, "It's");
  // Character codes and quoted parts that touch form one string without a '+'.
  EXPECT_EQ(value_of("'a'#13#10'b'").text, "a\r\nb");
  EXPECT_EQ(value_of("'one' +\n    'two'").text, "onetwo");
  // Code 252 is U+00FC, which is outside ASCII, so the whole string turns wide while its text is
  // held as UTF-8, C3 BC.
  const StoredValue wide = value_of("#252'ber'");
  EXPECT_EQ(wide.type, ValueType::WString);
  // The literal is split because "\xBC" followed directly by "be" would be read as one longer
  // hexadecimal escape.
  EXPECT_EQ(wide.text,
            "\xC3\xBC"
            "ber");
  EXPECT_EQ(value_of("clBtnFace"), vcl::ident_value("clBtnFace"));
  EXPECT_EQ(value_of("True").type, ValueType::True);
  EXPECT_EQ(value_of("false").type, ValueType::False);
  EXPECT_EQ(value_of("nil").type, ValueType::Nil);
  EXPECT_EQ(value_of("[fsBold, fsItalic]").elements,
            (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_TRUE(value_of("[]").elements.empty());
  const StoredValue list = value_of("(\n  'a'\n  'b')");
  ASSERT_EQ(list.list.size(), 2u);
  EXPECT_EQ(list.list[1].text, "b");
  // Hexadecimal digits may be in either case and may run over several lines.
  EXPECT_EQ(value_of("{\n  0aFF\n  10}").binary, (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
  EXPECT_EQ(value_of("1.5").float_bytes, double_to_extended(1.5));
  EXPECT_EQ(value_of("1.5").type, ValueType::Extended);
  // The second item has no properties, yet it still has to count as an item.
  const StoredValue items = value_of("<\n  item\n    Width = 3\n  end\n  item\n  end>");
  ASSERT_EQ(items.items.size(), 2u);
  EXPECT_EQ(items.items[0].properties.at(0).name, "Width");
}

TEST(TextForm, ReadsObjectsAndPictures) {
  const StoredObject form = parse(
      "object Form1: TForm1\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  object Image1: TImage\n"
      "    Picture.Data = bitmap 'chart.bmp'\n"
      "  end\n"
      "  inherited Button1: TButton [2]\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(form.class_name, "TForm1");
  EXPECT_EQ(form.properties.at(0).name, "Font.Name");
  const StoredValue& data = form.children.at(0).properties.at(0).value;
  ASSERT_EQ(data.type, ValueType::Binary);
  // Byte 0 is the length of the class name, 7, so the name itself fills bytes 1 to 7.
  EXPECT_EQ(std::string(data.binary.begin() + 1, data.binary.begin() + 8), "TBitmap");
  // A length byte, the 7 letters of the class, a 4-byte file size, then the BMP file: 54 bytes of
  // headers and 1008 * 580 = 584640 bytes of pixels.
  EXPECT_EQ(data.binary.size(), 1 + 7 + 4 + 54 + std::size_t{1008} * 580);
  // `inherited` sets flag 1 and the `[2]` sets flag 2, which together make 3.
  EXPECT_EQ(form.children.at(1).flags, 3);
  EXPECT_EQ(form.children.at(1).child_position, 2);
}

TEST(TextForm, ReadsTheEdgesOfEachKind) {
  // The magnitude 2^63 fits in 64 bits only with its minus sign; the same number without it is one
  // of the error cases further down.
  EXPECT_EQ(value_of("-9223372036854775808"), vcl::integer_value(INT64_MIN));
  EXPECT_EQ(value_of("-$8000000000000000"), vcl::integer_value(INT64_MIN));
  // Sixteen hexadecimal digits are taken as a 64-bit pattern, so all ones reads as -1 and is not
  // an overflow.
  EXPECT_EQ(value_of("$FFFFFFFFFFFFFFFF"), vcl::integer_value(-1));
  const StoredValue accented = value_of("'Caf\xC3\xA9'");
  EXPECT_EQ(accented.type, ValueType::WString);
  EXPECT_EQ(accented.text, "Caf\xC3\xA9");
  // Joining with '+' must not make a string wide when both parts are ASCII.
  EXPECT_EQ(value_of("'plain' + 'ASCII'").type, ValueType::String);
  // The two codes are the surrogates D83D and DE00. Together they name U+1F600, whose UTF-8 form
  // is the four bytes F0 9F 98 80.
  EXPECT_EQ(value_of("#55357#56832").text, "\xF0\x9F\x98\x80");
  EXPECT_EQ(value_of("'\xF0\x9F\x98\x80'").text, "\xF0\x9F\x98\x80");
  // A short string's length byte reaches 255, so 256 characters is the first size that needs
  // LString. The insert puts the opening quote in front.
  EXPECT_EQ(value_of(std::string(256, 'a').insert(0, 1, '\'') + "'").type, ValueType::LString);
  const StoredValue single = value_of("0.1s");
  EXPECT_EQ(single.type, ValueType::Single);
  // The bytes must equal those of the compiler's own 0.1f, so the decimal text has to be rounded
  // to single precision correctly.
  EXPECT_EQ(single.float_bytes, machine_float_bytes(0.1f));
  EXPECT_EQ(value_of("45000.25d").type, ValueType::Date);
  EXPECT_EQ(value_of("45000.25d").float_bytes, machine_float_bytes(45000.25));
  const StoredValue money = value_of("-12.5c");
  EXPECT_EQ(money.type, ValueType::Currency);
  // Currency counts ten-thousandths: -12.5 * 10000 = -125000.
  EXPECT_EQ(money.integer, -125000);
  const StoredValue ordered = value_of("<\n  item [7]\n  end>");
  ASSERT_EQ(ordered.items.at(0).order.size(), 1u);
  EXPECT_EQ(ordered.items[0].order[0], vcl::integer_value(7));
}

// Objects and values may nest as deep as the stream reader reads, and no deeper.
std::string nested_objects(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i)
    text += "object A: T\n";
  for (int i = 0; i < levels; ++i)
    text += "end\n";
  return text;
}

TEST(TextForm, NestsAsDeepAsTheReaderReads) {
  // The root is at depth 0, so max_form_nesting + 1 objects put the innermost one exactly at the
  // limit. Writing and reading it back shows that the stream reader agrees with the parser's
  // bound.
  const StoredObject deepest = parse(nested_objects(vcl::max_form_nesting + 1));
  EXPECT_NO_THROW(vcl::parse_form_stream(vcl::write_form_stream(deepest)));
  // The outermost list is a value at depth 0, so with max_form_nesting brackets the 1 inside them
  // sits at the deepest depth allowed.
  const std::string lists =
      std::string(vcl::max_form_nesting, '(') + "1" + std::string(vcl::max_form_nesting, ')');
  EXPECT_NO_THROW(vcl::parse_form_stream(
      vcl::write_form_stream(parse("object A: T\n  P = " + lists + "\nend\n"))));
}

// The bytes of a form stream, laid out field by field as the format describes them.
class Expected {
 public:
  // Taking int lets hexadecimal numbers and character literals stand in one list without casts; a
  // value outside 0 to 255 would lose its high bits. Returning the object lets the fields be
  // chained in stream order.
  Expected& bytes(std::initializer_list<int> list) {
    for (const int b : list)
      out_.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  // A length byte, then the characters: names, and the payload of vaString and vaIdent.
  Expected& short_string(std::string_view s) {
    // The length is cut to one byte, so the text must not be longer than 255 bytes.
    out_.push_back(static_cast<std::uint8_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
    return *this;
  }
  // Writes the low byte first: 302, which is 0x012E, becomes 2E 01 00 00.
  Expected& dword(std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      out_.push_back(static_cast<std::uint8_t>(value >> shift));
    return *this;
  }
  // vaBinary holding a bitmap: the graphic's class, the file's size, then the file.
  Expected& picture_data(const std::vector<std::uint8_t>& bmp) {
    // The outer size covers everything after itself: 1 length byte, 7 letters, 4 bytes of inner
    // size and the file. The inner size below counts the file alone.
    short_string("Picture.Data").bytes({0x0A}).dword(1 + 7 + 4 + bmp.size());
    short_string("TBitmap").dword(bmp.size());
    out_.insert(out_.end(), bmp.begin(), bmp.end());
    return *this;
  }
  const std::vector<std::uint8_t>& stream() const { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

TEST(TextForm, CompilesTheProgramsFormToTheBytesOfTheFormat) {
  const std::vector<std::uint8_t> text = vcl::read_file(RESOURCES_DIR "/Unit1.dfm");
  const vcl::StoredObject form =
      parse_text_form(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                      "Unit1.dfm", RESOURCES_DIR);

  // Integers take the smallest type that holds them: 02 one byte, 03 two; 06 is a string,
  // 07 an identifier, 0B a set, 01 a list; 00 ends each property list and child list.
  Expected expected;
  // The four signature letters come first. The root carries no flags, so its class name follows at
  // once, and the class precedes the object's name, the reverse of the text's order.
  expected.bytes({'T', 'P', 'F', '0'}).short_string("TForm1").short_string("Form1");
  // One-byte integers are signed and end at 127, so 223 takes type 03 and two bytes, low byte
  // first: DF 00.
  expected.short_string("Left").bytes({0x03, 0xDF, 0x00});
  expected.short_string("Top").bytes({0x02, 124});
  // The first 03 is the type; the other two bytes are the value 0x0303, or 771.
  expected.short_string("Width").bytes({0x03, 0x03, 0x03});
  expected.short_string("Height").bytes({0x03, 0x2E, 0x02});
  expected.short_string("Caption").bytes({0x06}).short_string("Form1");
  expected.short_string("Color").bytes({0x07}).short_string("clBtnFace");
  expected.short_string("Font.Charset").bytes({0x07}).short_string("DEFAULT_CHARSET");
  expected.short_string("Font.Color").bytes({0x07}).short_string("clWindowText");
  // F5 is -11 as a signed byte.
  expected.short_string("Font.Height").bytes({0x02, 0xF5});
  expected.short_string("Font.Name").bytes({0x06}).short_string("MS Sans Serif");
  // A set is a run of short strings closed by an empty one, so the empty set is just that closing
  // 00.
  expected.short_string("Font.Style").bytes({0x0B, 0x00});
  expected.short_string("PixelsPerInch").bytes({0x02, 96});
  // The last 00 closes the form's own properties; its child list starts right after it.
  expected.short_string("TextHeight").bytes({0x02, 13}).bytes({0x00});

  expected.short_string("TImage").short_string("Image1");
  expected.short_string("Left").bytes({0x02, 8}).short_string("Top").bytes({0x02, 8});
  expected.short_string("Width").bytes({0x03, 0x55, 0x01});
  expected.short_string("Height").bytes({0x03, 0x25, 0x01});
  // One 00 ends the image's properties and the other ends its child list, which is empty.
  expected.picture_data(vcl::read_file(RESOURCES_DIR "/source.bmp")).bytes({0x00, 0x00});

  expected.short_string("TImage").short_string("Image2");
  expected.short_string("Left").bytes({0x03, 0x90, 0x01}).short_string("Top").bytes({0x02, 11});
  expected.short_string("Width").bytes({0x03, 0x49, 0x01});
  expected.short_string("Height").bytes({0x03, 0xF9, 0x01});
  expected.picture_data(vcl::read_file(RESOURCES_DIR "/chart.bmp")).bytes({0x00, 0x00});

  expected.short_string("TButton").short_string("Button1");
  expected.short_string("Left").bytes({0x02, 16}).short_string("Top").bytes({0x03, 0x30, 0x01});
  expected.short_string("Width").bytes({0x02, 75}).short_string("Height").bytes({0x02, 25});
  expected.short_string("Caption").bytes({0x06}).short_string("Start");
  expected.short_string("TabOrder").bytes({0x02, 0});
  expected.short_string("OnClick").bytes({0x07}).short_string("Button1Click");
  expected.bytes({0x00, 0x00});

  expected.short_string("TMemo").short_string("Memo1");
  expected.short_string("Left").bytes({0x02, 112}).short_string("Top").bytes({0x03, 0x38, 0x01});
  expected.short_string("Width").bytes({0x03, 0xA9, 0x00});
  expected.short_string("Height").bytes({0x03, 0xA9, 0x00});
  // The list holds a single empty string, 06 with length 00, and the last 00 ends the list.
  expected.short_string("Lines.Strings").bytes({0x01, 0x06, 0x00, 0x00});
  expected.short_string("TabOrder").bytes({0x02, 1}).bytes({0x00, 0x00});
  // Closes the form's child list, opened after TextHeight, and with it the stream.
  expected.bytes({0x00});

  const std::vector<std::uint8_t> compiled = vcl::write_form_stream(form);
  const std::vector<std::uint8_t>& want = expected.stream();
  // Comparing byte by byte stops at the first difference and names its offset, which is far easier
  // to use than a dump of two streams that hold whole bitmaps. The loop covers the shared length,
  // so the sizes are compared afterwards.
  for (std::size_t i = 0; i < std::min(compiled.size(), want.size()); ++i)
    ASSERT_EQ(compiled[i], want[i]) << "at offset " << i;
  EXPECT_EQ(compiled.size(), want.size());
}

TEST(TextForm, ReportsMistakesWithFileLineAndColumn) {
  struct Case {
    std::string text;
    // Only a fragment of the message is matched, so a case may leave out the file name or the end
    // of the sentence.
    const char* message;
  };
  const Case cases[] = {
      {"thing A: T\nend\n", "form.dfm:1:1: expected 'object'"},
      {"object A: T\n  P 5\nend\n", "form.dfm:2:5: expected '='"},
      {"object A: T\n  P = 'open\nend\n", "form.dfm:2:7: the string is not closed on its line"},
      {"object A: T\n  P = {0G}\nend\n", "form.dfm:2:9: 'G' is not a hexadecimal digit"},
      {"object A: T\n  P = {ABC}\nend\n", "binary data has an odd number"},
      {"object A: T\n  P = bitmap 'missing.bmp'\nend\n", "form.dfm:2:14: cannot read "},
      {"object A: T\n  P = 'a' +\nend\n", "form.dfm:3:1: expected a string after '+'"},
      {"object A: T\n  P = [a b]\nend\n", "form.dfm:2:10: expected ','"},
      {"object A: T\n  P = )\nend\n", "form.dfm:2:7: ')' does not start a value"},
      {"object A: T\n  P = 1\n", "form.dfm:3:1: expected a property, a nested object or 'end'"},
      {"object A: T\nend\nend\n", "form.dfm:3:1: text after the root object's end"},
      {"object A: T\n  P = 99999999999999999999\nend\n", "does not fit in 64 bits"},
      {"object A: T\n  P = 9223372036854775808\nend\n", "2:7: integer 9223372036854775808 does"},
      {"object A: T\n  P = $1FFFFFFFFFFFFFFFF\nend\n", "2:7: integer $1FFFFFFFFFFFFFFFF does"},
      {"object A: T\n  P = -$8000000000000001\nend\n", "2:7: integer -$8000000000000001 does"},
      {"object A: T\n  P = 12ab\nend\n", "2:7: malformed number 12a"},
      {"object A: T\n  P = 1.\nend\n", "2:7: malformed number 1."},
      {"object A: T\n  P = 12\xC3\xA9\nend\n", "2:7: malformed number 12\xC3\xA9"},
      {"object A: T\n  P = 1E99999\nend\n", "2:7: the float 1E99999 is too large"},
      {"object A: T\n  P = 1.23456c\nend\n", "2:7: a currency value has at most four"},
      {"object A: T\n  P = 922337203685477.5808c\nend\n", "2:7: the currency value"},
      {"object A: T\n  P = (Null 'x')\nend\n", "2:8: Null cannot be an item of a list"},
      {"object A: T\n  P = #55296\nend\n", "2:7: character code 55296 is half of a"},
      {"object A: T\n  P = 'a'#56832\nend\n", "2:10: character code 56832 is half of a"},
      {"object A: T\n  P = #55357'x'\nend\n", "2:7: character code 55357 is half of a"},
      {"object A: T\n  P = #1114112\nend\n", "2:7: character code 1114112 is not a"},
      {"object A: T\n  P = bitmap ''\nend\n", "2:14: the bitmap's file name is empty"},
      {"object A: T\n  P = bitmap '.'\nend\n", "2:14: cannot "},
      {"object A: T\n  P = \x01\nend\n", "2:7: character U+0001 does not start a value"},
      {"object A: T\n  P = \xC3\x97\nend\n", "2:7: '\xC3\x97' does not start a value"},
      {"object A: T\n  P = 'caf\xE9'\nend\n", "2:11: the text is not UTF-8: byte 0xE9"},
      {"object A: T\n  P = '\xED\xA0\x80'\nend\n", "2:8: the text is not UTF-8: byte 0xED"},
      {"object A: T\n  " + std::string(256, 'N') + " = 1\nend\n", "2:3: the name is longer"},
      {"object A: T\n  P = " + std::string(20000, '(') + "\nend\n", "2:72: values nest deeper"},
      {nested_objects(70), "66:1: objects nest deeper than 64"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { parse(c.text); }, ThrowsMessage<TextFormError>(HasSubstr(c.message)))
        << c.text.substr(0, 60);
  }
}

// CR, LF and CR LF each end a line, in any mix: the same mistake is reported at the same
// line and column, and a string stops at the end of its line whichever it is.
TEST(TextForm, CountsCrLfAndCrLfAsLineEnds) {
  const struct {
    std::string text;  // '|' stands for the line end under test
    const char* message;
  } cases[] = {
      {"object A: T|  Left = 1|  Top = 2|  P 5|end|", "form.dfm:4:5: expected '='"},
      {"object A: T|  Caption = 'open|  Top = 2|end|", "form.dfm:2:13: the string is not closed"},
      {"object A: T||  P = )|end|", "form.dfm:3:7: ')' does not start a value"},
  };
  for (const auto& c : cases) {
    // With "\r\n" the pair must count as one line end, or the reported line would come out too
    // high.
    for (const std::string end : {"\n", "\r", "\r\n"}) {
      std::string text = c.text;
      // The search resumes at the place just replaced; it moves on because no line end contains
      // '|'. Two bars in a row therefore give an empty line, which is counted too.
      for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at))
        text.replace(at, 1, end);
      EXPECT_THAT([&] { parse(text); }, ThrowsMessage<TextFormError>(HasSubstr(c.message)))
          << c.text << " with line ends of " << end.size() << " bytes";
    }
  }
  // Mixed in one text, and after the CR of a CR LF.
  EXPECT_THAT([] { parse("object A: T\r\n  Left = 1\r  Top = 2\n  P 5\r\nend\n"); },
              ThrowsMessage<TextFormError>(HasSubstr("form.dfm:4:5: expected '='")));
}

// A mistake is named as the writer would name it, where it is.
TEST(TextForm, NamesWhatItFoundAndWhereAValueIsMissing) {
  // Texts with a NUL byte are given their length, 28 and 26, because a std::string built from the
  // bare literal would stop at the NUL.
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {std::string("object A: T\n  Top = 2 \0\nend\n", 28),
       "form.dfm:2:11: expected a property, a nested object or 'end', found a NUL byte"},
      {std::string("object A: T\n  Top = \0\nend\n", 26),
       "form.dfm:2:9: a NUL byte does not start"},
      {"object A: T\n  Top = 2 @\nend\n",
       "2:11: expected a property, a nested object or 'end', "
       "found '@'"},
      {"object A: T\n  P 5\nend\n", "2:5: expected '=', found the number 5"},
      {"object A: T\n  Data = { 0A FF\nend\n", "form.dfm:2:10: binary data is not closed with '}'"},
      {"object A: T\n  Data = { 0A FF\n  Left = 1\nend\n", "2:10: binary data is not closed"},
      {"object A: T\n  Data = { 0A FF\nend\nobject B: T\n  D = {}\nend\n",
       "2:10: binary data is not closed"},
      {"object A: T\n  Data = { 0A FG }\nend\n", "2:16: 'G' is not a hexadecimal digit"},
      {"object A: T\n  Top =\n  Left = 5\nend\n",
       "form.dfm:2:8: the value of Top is missing after '='"},
      {"object A: T\n  Top =\nend\n", "form.dfm:2:8: the value of Top is missing after '='"},
      {"object A: T\n  Top = Left = 5\nend\n", "2:8: the value of Top is missing after '='"},
      {"object A.B: T\nend\n", "form.dfm:1:8: the component name 'A.B' is not an identifier"},
      {"object A: T\n  P = ansi 'Caf'#256\nend\n",
       "2:12: the string holds a character that the "
       "ANSI code page (Windows-1252) has no byte for"},
      {"object A: T\n  P = ansi 5\nend\n",
       "2:12: expected a string after 'ansi', found the "
       "number 5"},
      {"object A: T\n  P = wide\nend\n", "3:1: expected a string after 'wide', found 'end'"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { parse(c.text); }, ThrowsMessage<TextFormError>(HasSubstr(c.message)))
        << c.text;
  }
  // A value on the line after its '=' is still a value.
  EXPECT_EQ(parse("object A: T\n  Color =\n    clRed\n  Top = 1\nend\n").properties.at(0).value,
            vcl::ident_value("clRed"));
}

// `ansi`, `utf8` and `wide` before a string keep the kinds of string that the plain syntax
// compiles to other kinds.
TEST(TextForm, MarkedStringsKeepTheirStoredKind) {
  // Builds the wanted value directly, bypassing the library's own choice of string type, which is
  // the very thing under test.
  const auto stored = [](ValueType type, std::string text) {
    StoredValue v;
    v.type = type;
    v.text = std::move(text);
    return v;
  };
  // `ansi` text is compared as single code page bytes, so U+00E9 is E9 and code 8364, the euro
  // sign, is 80. `utf8` and `wide` text stays UTF-8 and differs only in its type. The last case
  // shows that the marker ignores case and covers all parts joined by '+'.
  const struct {
    const char* text;
    StoredValue value;
  } cases[] = {
      {"ansi 'Caf'#233", stored(ValueType::String, "Caf\xE9")},
      {"ansi 'Caf\xC3\xA9'", stored(ValueType::String, "Caf\xE9")},
      {"ansi #8364#129", stored(ValueType::String, "\x80\x81")},
      {"ansi 'plain'", stored(ValueType::String, "plain")},
      {"utf8 'Caf'#233", stored(ValueType::UTF8String, "Caf\xC3\xA9")},
      {"utf8 'plain'", stored(ValueType::UTF8String, "plain")},
      {"wide 'plain'", stored(ValueType::WString, "plain")},
      {"ANSI\n    'a' +\n    'b'", stored(ValueType::String, "ab")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(value_of(c.text), c.value) << c.text;
  // Past 255 bytes the marked string still needs the long type, since the short one has a single
  // length byte.
  EXPECT_EQ(value_of("ansi '" + std::string(300, 'x') + "'").type, ValueType::LString);
}

// A class name of 0xF0 bytes or more is written after a flags byte, so it reads back.
TEST(TextForm, CompilesClassNamesOfEveryShortStringLength) {
  // One letter and 254 more make 255, the longest name a length byte can give. Its length byte FF
  // lies in the range that marks a flags byte, so a flags byte has to come before it.
  const std::string long_class = "T" + std::string(254, 'x');
  const std::vector<std::uint8_t> stream =
      vcl::write_form_stream(parse("object A: " + long_class + "\nend\n"));
  // Offset 4 is the first byte after the signature; F0 is the flags byte with no flag set.
  EXPECT_EQ(stream.at(4), 0xF0);
  EXPECT_EQ(vcl::parse_form_stream(stream).class_name, long_class);
}

}  // namespace
}  // namespace formc
