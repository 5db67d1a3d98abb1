#include "tools/formc/text_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace formc {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;
using vcl::StoredObject;
using vcl::StoredValue;
using vcl::ValueType;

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
  EXPECT_EQ(value_of("70000").type, ValueType::Int32);
  EXPECT_EQ(value_of("'It''s'").text, "It's");
  EXPECT_EQ(value_of("'a'#13#10'b'").text, "a\r\nb");
  EXPECT_EQ(value_of("'one' +\n    'two'").text, "onetwo");
  const StoredValue wide = value_of("#252'ber'");
  EXPECT_EQ(wide.type, ValueType::WString);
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
  EXPECT_EQ(value_of("{\n  0aFF\n  10}").binary, (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
  EXPECT_DOUBLE_EQ(value_of("1.5").real, 1.5);
  EXPECT_EQ(value_of("1.5").type, ValueType::Extended);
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
  EXPECT_EQ(std::string(data.binary.begin() + 1, data.binary.begin() + 8), "TBitmap");
  EXPECT_EQ(data.binary.size(), 1 + 7 + 4 + 54 + std::size_t{1008} * 580);
  EXPECT_EQ(form.children.at(1).flags, 3);
  EXPECT_EQ(form.children.at(1).child_position, 2);
}

TEST(TextForm, ReportsMistakesWithFileLineAndColumn) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"thing A: T\nend\n", "form.dfm:1:1: expected 'object'"},
      {"object A: T\n  P 5\nend\n", "form.dfm:2:5: expected '='"},
      {"object A: T\n  P = 'open\nend\n", "form.dfm:2:7: the string is not closed on its line"},
      {"object A: T\n  P = {0G}\nend\n", "form.dfm:2:9: 'G' is not a hexadecimal digit"},
      {"object A: T\n  P = {ABC}\nend\n", "binary data has an odd number"},
      {"object A: T\n  P = bitmap 'missing.bmp'\nend\n", "form.dfm:2:14: cannot open"},
      {"object A: T\n  P = 'a' +\nend\n", "form.dfm:3:1: expected a string after '+'"},
      {"object A: T\n  P = [a b]\nend\n", "form.dfm:2:10: expected ','"},
      {"object A: T\n  P = )\nend\n", "form.dfm:2:7: ')' does not start a value"},
      {"object A: T\n  P = 1\n", "form.dfm:3:1: expected a property, a nested object or 'end'"},
      {"object A: T\nend\nend\n", "form.dfm:3:1: text after the root object's end"},
      {"object A: T\n  P = 99999999999999999999\nend\n", "does not fit in 64 bits"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { parse(c.text); }, ThrowsMessage<TextFormError>(HasSubstr(c.message)))
        << c.text;
  }
}

}  // namespace
}  // namespace formc
