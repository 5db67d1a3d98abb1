// Text to binary to text to binary gives the same bytes for every form of the tests, and the
// built-in form's text comes back as it is stored, its pictures as hexadecimal data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

std::vector<std::uint8_t> compile(const std::string& text) {
  return vcl::write_form_stream(parse_text_form(text, "form.dfm", RESOURCES_DIR));
}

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
  ASSERT_GT(forms.size(), 6u);
  for (const auto& form : forms) {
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
    if (line.ends_with("Picture.Data = {")) {
      std::string hex;
      while (std::getline(lines, hex) && !hex.ends_with("}")) {
      }
      line.replace(line.size() - 1, 1, "bitmap");
    }
    folded += line + "\n";
  }
  std::string expected = stored;
  for (const char* picture : {" 'source.bmp'", " 'chart.bmp'"})
    expected.erase(expected.find(picture), std::string(picture).size());
  EXPECT_EQ(folded, expected);
}

TEST(RoundTrip, LaysOutEachConstructAsTheDesignerDoes) {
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
  EXPECT_EQ(text, "\xEF\xBB\xBFobject \xD0\x92\xD0\xB8\xD1\x85\xD1\x96\xD0\xB4: T\nend\n");
}

// What a binary stream can hold and the text form cannot say is refused, naming where.
TEST(RoundTrip, RefusesValuesWithoutATextForm) {
  const auto form_with = [](vcl::StoredValue value, std::string property = "P") {
    vcl::StoredObject form;
    form.class_name = "T";
    form.properties.push_back({std::move(property), std::move(value), 42});
    return form;
  };
  vcl::StoredValue infinite;
  infinite.type = vcl::ValueType::Extended;
  infinite.float_bytes = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
  vcl::StoredValue huge_unsigned;
  huge_unsigned.type = vcl::ValueType::QWord;
  huge_unsigned.integer = -1;
  vcl::StoredObject spaced;
  spaced.class_name = "T";
  spaced.name = "two words";
  vcl::StoredObject both_flags;
  both_flags.class_name = "T";
  both_flags.flags = 5;
  const struct {
    vcl::StoredObject form;
    const char* message;
  } cases[] = {
      {form_with(infinite), "offset 42, object T, property P: an infinite"},
      {form_with(huge_unsigned), "the unsigned integer 18446744073709551615 does not fit"},
      {form_with(vcl::ident_value("True")), "the identifier 'True' is not a name"},
      {form_with(vcl::ident_value("bitmap")), "the identifier 'bitmap' is not a name"},
      {form_with(vcl::integer_value(1), "end"), "the property name 'end' is not a name"},
      {form_with(vcl::integer_value(1), "P Q"), "the property name 'P Q' is not a name"},
      {spaced, "the object name 'two words' is not a name"},
      {both_flags, "the flags 5 have no text form"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { write_text_form(c.form); },
                ::testing::ThrowsMessage<TextWriteError>(::testing::HasSubstr(c.message)));
  }
}

}  // namespace
}  // namespace formc
