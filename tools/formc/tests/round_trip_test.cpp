// Text to binary to text to binary gives the same bytes for every form of the tests, and the
// built-in form's text comes back as it is stored, its pictures as hexadecimal data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>

#include "tools/formc/form_file.h"
#include "tools/formc/text_form.h"
#include "tools/formc/text_writer.h"
#include "vcl/core/files.h"

namespace formc {
namespace {

std::string read_text(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = vcl::read_file(path.string());
  return std::string(bytes.begin(), bytes.end());
}

// Undoes write_text_form, so the tests can compare its bytes with the stream they began from. The
// name form.dfm serves error messages only, and pictures are looked for in the resources folder.
std::vector<std::uint8_t> compile(const std::string& text) {
  return vcl::write_form_stream(parse_text_form(text, "form.dfm", RESOURCES_DIR));
}

// The built-in form first, then the entries of the forms folder except one, so a form added there
// is tested without a change here. The folder's order is unspecified, which doesn't matter since
// each form is checked by itself.
std::vector<std::filesystem::path> test_forms() {
  std::vector<std::filesystem::path> forms = {std::filesystem::path(RESOURCES_DIR) / "Unit1.dfm"};
  for (const auto& entry : std::filesystem::directory_iterator(FORMS_DIR)) {
    if (entry.path().filename() != "not_utf8.dfm")
      forms.push_back(entry.path());
  }
  return forms;
}

// The stream of a form file, binary or text.
std::vector<std::uint8_t> stream_of(const std::filesystem::path& form) {
  const std::vector<std::uint8_t> bytes = vcl::read_file(form.string());
  if (const auto stream = binary_form_stream(bytes))
    return std::vector<std::uint8_t>(stream->begin(), stream->end());
  return compile(std::string(bytes.begin(), bytes.end()));
}

TEST(RoundTrip, TextBinaryTextBinaryGivesTheSameBytes) {
  const std::vector<std::filesystem::path> forms = test_forms();
  // Without this, a nearly empty forms folder would let the loop pass on Unit1.dfm alone; at least
  // seven forms are required.
  ASSERT_GT(forms.size(), 6u);
  for (const auto& form : forms) {
    // For a text form this is already a first compilation. The text written from it is compiled
    // again, and the streams are compared rather than the texts, since the source may be laid out
    // differently.
    const std::vector<std::uint8_t> stream = stream_of(form);
    const std::string text = write_text_form(vcl::parse_form_stream(stream));
    EXPECT_EQ(compile(text), stream) << form << " came back as\n" << text;
  }
}

TEST(RoundTrip, WritesTheBuiltInFormAsItIsStored) {
  const std::string stored = read_text(std::filesystem::path(RESOURCES_DIR) / "Unit1.dfm");
  const std::string text = write_text_form(vcl::parse_form_stream(compile(stored)));
  // The pictures come back as hexadecimal data: fold each block back into its source line.
  std::string folded;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A block opens at the end of its property's line and closes on the line that ends with a
    // brace. The lines between are read and dropped, and the opening brace becomes the word
    // bitmap: `Picture.Data = {` turns into `Picture.Data = bitmap`.
    if (line.ends_with("Picture.Data = {")) {
      std::string hex;
      while (std::getline(lines, hex) && !hex.ends_with("}")) {
      }
      line.replace(line.size() - 1, 1, "bitmap");
    }
    folded += line + "\n";
  }
  std::string expected = stored;
  // The folded text has no file names, so they are taken out of the expected text too. A name that
  // is not found makes erase throw, which fails the test instead of comparing an unprepared text.
  for (const char* picture : {" 'source.bmp'", " 'chart.bmp'"})
    expected.erase(expected.find(picture), std::string(picture).size());
  EXPECT_EQ(folded, expected);
}

TEST(RoundTrip, LaysOutEachConstructAsTheDesignerDoes) {
  // Written in the writer's own layout, so it has to come back character for character. Two values
  // sit just past a line's limit: the string of 65 characters breaks after 64, and the 33 bytes of
  // data after 32, which are 64 hex digits. Characters outside ASCII are given as UTF-16 units, so
  // #55357#56832 is the surrogate pair D83D DE00 of the one character U+1F600.
  const std::string text =
      "inherited Form2: TForm2 [1]\n"
      "  Caption = 'It''s'#13#10'two'\n"
      "  Hint =\n"
      "    '" +
      std::string(64, 'a') +
      "' +\n"
      "    'b'\n"
      "  Title = 'Caf'#233' '#20013#55357#56832\n"
      "  Zoom = 0.8\n"
      "  Ratio = 0.25s\n"
      "  Start = 45000.5d\n"
      "  Price = -19.99c\n"
      "  Style = [fsBold, fsItalic]\n"
      "  Lines = (\n"
      "    'a'\n"
      "    (\n"
      "      1)\n"
      "    ())\n"
      "  Data = {\n"
      "    " +
      std::string(64, 'F') +
      "\n"
      "    0A}\n"
      "  Columns = <\n"
      "    item [3]\n"
      "      Width = 40\n"
      "    end\n"
      "    item\n"
      "    end>\n"
      "  Empty = <>\n"
      "  inline Frame1: TFrame1\n"
      "    object TLabel\n"
      "    end\n"
      "  end\n"
      "end\n";
  EXPECT_EQ(write_text_form(vcl::parse_form_stream(compile(text))), text);
}

// Inside a collection item only 'end' ends the properties: an item may have a property named
// after a keyword that opens a nested object elsewhere.
TEST(RoundTrip, KeepsItemPropertiesNamedLikeKeywords) {
  const std::string text =
      "object A: T\n"
      "  Items = <\n"
      "    item\n"
      "      object = 1\n"
      "      Inline = 2\n"
      "    end>\n"
      "end\n";
  EXPECT_EQ(write_text_form(vcl::parse_form_stream(compile(text))), text);
}

TEST(RoundTrip, MarksTextWithNamesOutsideAscii) {
  const std::string text = write_text_form(parse_text_form(
      "object \xD0\x92\xD0\xB8\xD1\x85\xD1\x96\xD0\xB4: T\nend\n", "form.dfm", RESOURCES_DIR));
  // The source has no byte order mark; the writer adds the UTF-8 one, EF BB BF, because of the
  // name.
  EXPECT_EQ(text, "\xEF\xBB\xBFobject \xD0\x92\xD0\xB8\xD1\x85\xD1\x96\xD0\xB4: T\nend\n");
}

// Sets type and bytes directly, with no check that they agree, so the tests can also build values
// that have no text form.
vcl::StoredValue stored(vcl::ValueType type, std::string text) {
  vcl::StoredValue v;
  v.type = type;
  v.text = std::move(text);
  return v;
}

vcl::StoredValue stored_float(vcl::ValueType type, std::array<std::uint8_t, 10> bytes) {
  vcl::StoredValue v;
  v.type = type;
  v.float_bytes = bytes;
  return v;
}

// Binary to text to binary gives the same bytes for every kind the text form can express:
// strings of older designers in the ANSI code page among them.
TEST(RoundTrip, StreamTextStreamGivesTheSameBytes) {
  vcl::StoredValue lines;
  lines.type = vcl::ValueType::List;
  lines.list = {stored(vcl::ValueType::String, "Gr\xFC\xDF"), vcl::string_value("plain")};
  // The same bytes recur under different types: Caf followed by C3 A9 is a short string, a UTF-8
  // string and a wide string here, and the text has to tell them apart for each to compile to its
  // own type again.
  const struct {
    const char* name;
    vcl::StoredValue value;
  } cases[] = {
      {"a short string in the ANSI code page", stored(vcl::ValueType::String, "Caf\xE9")},
      {"every byte of the code page's upper half", stored(vcl::ValueType::String,
                                                          [] {
                                                            std::string all;
                                                            // The counter is an int because a byte could not
                                                            // reach the limit 100 hex, and the loop would not
                                                            // end.
                                                            for (int byte = 0x80; byte < 0x100;
                                                                 ++byte)
                                                              all += static_cast<char>(byte);
                                                            return all;
                                                          }())},
      {"a long string in the ANSI code page",
       stored(vcl::ValueType::LString, std::string(300, '\xE9'))},
      {"a short string of UTF-8 bytes", stored(vcl::ValueType::String, "Caf\xC3\xA9")},
      {"a list of lines in the ANSI code page", lines},
      {"a UTF-8 string", stored(vcl::ValueType::UTF8String, "Caf\xC3\xA9")},
      {"a UTF-8 string of ASCII", stored(vcl::ValueType::UTF8String, "plain")},
      {"a wide string of ASCII", stored(vcl::ValueType::WString, "plain")},
      {"a wide string", stored(vcl::ValueType::WString, "Caf\xC3\xA9")},
      {"a single subnormal", stored_float(vcl::ValueType::Single, {1, 0, 0, 0})},
      {"a single negative zero", stored_float(vcl::ValueType::Single, {0, 0, 0, 0x80})},
      {"the largest single", stored_float(vcl::ValueType::Single, {0xFF, 0xFF, 0x7F, 0x7F})},
      {"a date subnormal", stored_float(vcl::ValueType::Date, {1, 0, 0, 0, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    vcl::StoredObject form;
    form.class_name = "T";
    form.properties.push_back({"P", c.value, 0});
    const std::vector<std::uint8_t> stream = vcl::write_form_stream(form);
    const std::string text = write_text_form(vcl::parse_form_stream(stream));
    EXPECT_EQ(compile(text), stream) << c.name << " came back as\n" << text;
  }
}

// What a binary stream can hold and the text form cannot say is refused, naming where.
TEST(RoundTrip, RefusesValuesWithoutATextForm) {
  const auto form_with = [](vcl::StoredValue value, std::string property = "P") {
    vcl::StoredObject form;
    form.class_name = "T";
    // The value follows its property's name, at 42 in the stream.
    value.offset.at = 42 + 1 + property.size();
    form.properties.push_back({std::move(property), std::move(value), 42});
    return form;
  };
  vcl::StoredValue infinite;
  infinite.type = vcl::ValueType::Extended;
  infinite.float_bytes = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
  vcl::StoredValue huge_unsigned;
  huge_unsigned.type = vcl::ValueType::QWord;
  // As an unsigned 64-bit number, -1 is 2^64 - 1 = 18446744073709551615.
  huge_unsigned.integer = -1;
  vcl::StoredObject spaced;
  spaced.class_name = "T";
  spaced.name = "two words";
  vcl::StoredObject both_flags;
  both_flags.class_name = "T";
  both_flags.flags = 5;
  // The text of an integer is its digits alone, with no room for the stored type. 5 would compile
  // to vaInt8, so a wider type has to be refused or the bytes would change on the way back.
  vcl::StoredValue wide_integer = vcl::integer_value(5);
  wide_integer.type = vcl::ValueType::Int32;
  vcl::StoredValue small_unsigned = vcl::integer_value(5);
  small_unsigned.type = vcl::ValueType::QWord;
  vcl::StoredObject empty_flags;
  empty_flags.class_name = "T";
  // The flags themselves stay 0, so the text would have nothing to show for the byte.
  empty_flags.empty_flags_byte = true;
  vcl::StoredObject wide_position;
  wide_position.class_name = "T";
  wide_position.flags = 2;
  wide_position.child_position = 3;
  // The rule for integers holds for a child position too: 3 does not need an Int16, and the text
  // could not say that it was stored as one.
  wide_position.child_position_type = vcl::ValueType::Int16;
  vcl::StoredValue wide_order;
  wide_order.type = vcl::ValueType::Collection;
  wide_order.items.push_back({{wide_integer}, {}});
  const struct {
    vcl::StoredObject form;
    const char* message;
  } cases[] = {
      {form_with(infinite), "offset 44, object T, property P: an infinite"},
      {form_with(huge_unsigned), "the unsigned integer 18446744073709551615 does not fit"},
      {form_with(vcl::ident_value("True")), "the identifier 'True' is not a name"},
      {form_with(vcl::ident_value("bitmap")), "the identifier 'bitmap' is not a name"},
      {form_with(vcl::integer_value(1), "end"),
       "offset 42, object T, property end: the property name 'end' is not a name"},
      {form_with(vcl::integer_value(1), "P Q"), "the property name 'P Q' is not a name"},
      {spaced, "the object name 'two words' is not a name"},
      {both_flags, "the flags 5 have no text form"},
      {form_with(wide_integer),
       "property P: the integer 5 is stored as vaInt32, and its text "
       "would compile to vaInt8"},
      {form_with(small_unsigned), "the integer 5 is stored as vaQWord"},
      {form_with(stored_float(vcl::ValueType::Double, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F})),
       "property P: a vaDouble has no text form"},
      {form_with(stored_float(vcl::ValueType::Single, {1, 0, 0x80, 0x7F})),
       "property P: an infinite, not-a-number"},
      {form_with(stored(vcl::ValueType::LString, "short")),
       "a vaLString of 5 bytes has no text form: its text would compile to a vaString"},
      {form_with(stored(vcl::ValueType::UTF8String, "Caf\xE9")),
       "the vaUTF8String is not UTF-8, and has no text form"},
      {form_with(vcl::ident_value("ansi")), "the identifier 'ansi' is not a name"},
      {empty_flags, "object T: a flags byte that sets no flag has no text form"},
      {wide_position, "the child position 3 is stored as vaInt16"},
      {form_with(wide_order), "the item's order 5 is stored as vaInt32"},
  };
  for (const auto& c : cases) {
    // The lambda puts off the call so that the matcher can run it and catch the error. HasSubstr
    // lets a row give just the telling part of its message.
    EXPECT_THAT([&] { write_text_form(c.form); },
                ::testing::ThrowsMessage<TextWriteError>(::testing::HasSubstr(c.message)));
  }
}

// A string that is not what its type says is refused at the value, wherever the check is made:
// a wide one as the stream is read, a UTF-8 one as its text is written; inside a list too.
TEST(RoundTrip, RefusesDamagedStringsAtTheirValues) {
  // The root object T, unnamed, with the property P at 7 and its value at 9.
  const auto stream = [](std::initializer_list<std::uint8_t> value) {
    // Bytes 0-3 are the signature, 4-5 the class name with its length, 6 the empty object name and
    // 7-8 the property name with its length, so the value starts at 9.
    std::vector<std::uint8_t> s = {'T', 'P', 'F', '0', 1, 'T', 0, 1, 'P'};
    for (const std::uint8_t b : value)
      s.push_back(b);
    // Two zeros end the root's properties and its nested objects.
    s.resize(s.size() + 2, 0);
    return s;
  };
  // The type byte is followed by a four-byte count, here 1. E9 alone opens a UTF-8 sequence that
  // does not continue, and 00 D8 is D800, a high surrogate with no partner. In a list the byte 01
  // comes first, so the damaged value is at 10, and a last 0 closes the list.
  const struct {
    const char* name;
    std::vector<std::uint8_t> stream;
    const char* message;
  } cases[] = {
      {"vaUTF8String", stream({0x14, 1, 0, 0, 0, 0xE9}),
       "offset 9, object T, property P: the vaUTF8String is not UTF-8"},
      {"vaWString", stream({0x12, 1, 0, 0, 0, 0x00, 0xD8}),
       "offset 9, object T, property P: the wide string is not valid UTF-16"},
      {"vaUTF8String in a list", stream({0x01, 0x14, 1, 0, 0, 0, 0xE9, 0}),
       "offset 10, object T, property P: the vaUTF8String is not UTF-8"},
      {"vaWString in a list", stream({0x01, 0x12, 1, 0, 0, 0, 0x00, 0xD8, 0}),
       "offset 10, object T, property P: the wide string is not valid UTF-16"},
  };
  for (const auto& c : cases) {
    // The base class is expected, since the wide string fails in parse_form_stream and the UTF-8
    // one in write_text_form.
    EXPECT_THAT([&] { write_text_form(vcl::parse_form_stream(c.stream)); },
                ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(c.message)))
        << c.name;
  }
}

}  // namespace
}  // namespace formc
