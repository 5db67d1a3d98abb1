/*
 * Checks that write_form_stream and parse_form_stream undo each other down to the byte, and that
 * both refuse bad input with a message that says where it is. Helpers build StoredValue objects on
 * one side and raw byte vectors on the other, and the tests compare the two after a write, a read
 * or both. The layout spelled out in the tables is the signature "TPF0", then an object: class
 * name, component name, properties, a zero, children, a zero. Names there carry a one-byte length,
 * values start with a type byte, and expected offsets count from the first byte of the signature.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iterator>

#include "vcl/core/exceptions.h"
#include "vcl/core/form_stream.h"
#include "vcl/core/little_endian.h"

namespace vcl {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Taking int lets character literals and numbers share one list. The cast keeps the low eight
// bits, so 0xF5 arrives as 245, but an entry above 255 would wrap without a warning.
std::vector<std::uint8_t> bytes(std::initializer_list<int> list) {
  std::vector<std::uint8_t> out;
  for (const int b : list)
    out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

// Copies the characters without a terminator. A literal passed here ends at its first zero byte,
// because that is how it converts to a string_view.
std::vector<std::uint8_t> text_bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

// Sets the type and leaves the other members as StoredValue initialises them. That is enough for
// types without a payload and for empty ones: a Set made this way encodes as 0x0B 0x00. Other
// values start from it and fill in the member their type uses.
StoredValue typed(ValueType type) {
  StoredValue v;
  v.type = type;
  return v;
}

// A single or a double as the stream stores it: its IEEE bits, little-endian.
StoredValue real_value(ValueType type, double real) {
  // Meant for Single, Double and Date. An Extended has ten bytes in another layout, so the tests
  // fill in its float_bytes by hand.
  StoredValue v = typed(type);
  // A Single is narrowed to float before its bits are taken: 0.5 gives 0x3F000000, stored as 00 00
  // 00 3F. Taking the low half of the double's bits instead would give zero.
  if (type == ValueType::Single)
    store_le(v.float_bytes.data(), std::bit_cast<std::uint32_t>(static_cast<float>(real)), 4);
  else
    store_le(v.float_bytes.data(), std::bit_cast<std::uint64_t>(real), 8);
  return v;
}

// The text is UTF-8 for each type passed here, WString included. The conversion to UTF-16 belongs
// to the writer, and the reader must turn it back for the values to compare equal.
StoredValue text_value(ValueType type, const std::string& utf8) {
  StoredValue v = typed(type);
  v.text = utf8;
  return v;
}

// Lets an expected encoding put a hand-written header in front of a long generated text, or show a
// collection item by item.
std::vector<std::uint8_t> joined(std::initializer_list<std::vector<std::uint8_t>> pieces) {
  std::vector<std::uint8_t> out;
  for (const auto& piece : pieces)
    out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// Pins the exact bytes of each encoding in both directions. A round trip alone would not notice a
// mistake that the writer and the reader share.
TEST(FormStream, WritesTheDocumentedEncodings) {
  struct Case {
    const char* name;
    StoredValue value;
    std::vector<std::uint8_t> encoded;
  };
  // A list holding one empty string must differ from an empty list: 01 opens the list, 06 00 is
  // the string and the last 00 closes the list.
  StoredValue one_empty_line = typed(ValueType::List);
  one_empty_line.list.push_back(string_value(""));
  StoredValue bold = typed(ValueType::Set);
  bold.elements = {"fsBold"};
  StoredValue one_and_half = typed(ValueType::Extended);
  // The significand 0xC000000000000000 has its integer bit stored explicitly, unlike in a double,
  // and the exponent field 0x3FFF stands for 2 to the power 0.
  one_and_half.float_bytes = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F};  // 1.5
  StoredValue currency = typed(ValueType::Currency);
  // Currency is an integer count of ten-thousandths, so no rounding takes place. 12345678 is
  // 0xBC614E, which the table lists as 4E 61 BC and five zero bytes.
  currency.integer = 12345678;  // 1234.5678
  StoredValue negative_currency = typed(ValueType::Currency);
  negative_currency.integer = -12345678;
  StoredValue four_bytes = typed(ValueType::Binary);
  four_bytes.binary = {0x00, 0x01, 0x02, 0xFF};
  StoredValue two_items = typed(ValueType::Collection);
  // An item is an optional order value and its properties. Without an order it starts directly
  // with the list byte 01; with order 7 the integer 02 07 comes first. A zero closes each item,
  // and one more closes the collection.
  two_items.items.push_back({{}, {{"Caption", string_value("one"), 0}}});
  two_items.items.push_back({{integer_value(7)}, {{"Width", integer_value(40), 0}}});
  // 255 is the largest length that one byte holds, so this string keeps type 06. One more
  // character needs type 0C and a four-byte length, 00 01 00 00.
  const std::string longest_short(255, 'x');
  const std::string shortest_long(256, 'x');
  // The integers are chosen so that each needs its width: -11 fits one byte, 771 needs two,
  // -16777201 four and 2 to the power 40 eight. In the wide string the length 5 counts UTF-16
  // units, not characters: g, r, ü and the surrogate pair D83C DF39.
  const Case cases[] = {
      {"int8", integer_value(-11), bytes({0x02, 0xF5})},
      {"int16", integer_value(771), bytes({0x03, 0x03, 0x03})},
      {"int32", integer_value(-16777201), bytes({0x04, 0x0F, 0x00, 0x00, 0xFF})},
      {"int64", integer_value(1ll << 40), bytes({0x13, 0, 0, 0, 0, 0, 1, 0, 0})},
      {"string", string_value("Start"), bytes({0x06, 5, 'S', 't', 'a', 'r', 't'})},
      {"ident", ident_value("clBtnFace"),
       bytes({0x07, 9, 'c', 'l', 'B', 't', 'n', 'F', 'a', 'c', 'e'})},
      {"empty set", typed(ValueType::Set), bytes({0x0B, 0x00})},
      {"set", bold, bytes({0x0B, 6, 'f', 's', 'B', 'o', 'l', 'd', 0})},
      {"one empty line", one_empty_line, bytes({0x01, 0x06, 0x00, 0x00})},
      {"extended 1.5", one_and_half, bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x3F})},
      {"255 bytes of string", string_value(longest_short),
       joined({bytes({0x06, 0xFF}), text_bytes(longest_short)})},
      {"256 bytes of string", string_value(shortest_long),
       joined({bytes({0x0C, 0x00, 0x01, 0x00, 0x00}), text_bytes(shortest_long)})},
      {"wide string",
       text_value(ValueType::WString, "gr\xC3\xBC\xF0\x9F\x8C\xB9"),  // "grü", a rose
       bytes({0x12, 5, 0, 0, 0, 'g', 0, 'r', 0, 0xFC, 0x00, 0x3C, 0xD8, 0x39, 0xDF})},
      {"empty wide string", text_value(ValueType::WString, ""), bytes({0x12, 0, 0, 0, 0})},
      {"binary", four_bytes, bytes({0x0A, 4, 0, 0, 0, 0x00, 0x01, 0x02, 0xFF})},
      {"empty binary", typed(ValueType::Binary), bytes({0x0A, 0, 0, 0, 0})},
      {"collection", two_items,  // an item without an order, then one of order 7
       joined({bytes({0x0E}),
               bytes({0x01, 7, 'C', 'a', 'p', 't', 'i', 'o', 'n', 0x06, 3, 'o', 'n', 'e', 0x00}),
               bytes({0x02, 7, 0x01, 5, 'W', 'i', 'd', 't', 'h', 0x02, 40, 0x00}), bytes({0x00})})},
      {"empty collection", typed(ValueType::Collection), bytes({0x0E, 0x00})},
      {"single 0.5", real_value(ValueType::Single, 0.5), bytes({0x0F, 0x00, 0x00, 0x00, 0x3F})},
      {"single -2.25", real_value(ValueType::Single, -2.25), bytes({0x0F, 0x00, 0x00, 0x10, 0xC0})},
      {"double 45000.25", real_value(ValueType::Double, 45000.25),
       bytes({0x15, 0x00, 0x00, 0x00, 0x00, 0x08, 0xF9, 0xE5, 0x40})},
      {"double -1.5", real_value(ValueType::Double, -1.5),
       bytes({0x15, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF})},
      {"date", real_value(ValueType::Date, 45000.25),
       bytes({0x11, 0x00, 0x00, 0x00, 0x00, 0x08, 0xF9, 0xE5, 0x40})},
      {"currency 1234.5678", currency,
       bytes({0x10, 0x4E, 0x61, 0xBC, 0x00, 0x00, 0x00, 0x00, 0x00})},
      {"currency -1234.5678", negative_currency,
       bytes({0x10, 0xB2, 0x9E, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    // The root has zero flags, so no prefix byte precedes its class name in the expected stream.
    StoredObject root{0, 0, "T", "", {{"P", c.value, 0}}, {}, 0, {}, false};
    // After the signature come class "T", an empty component name (the lone 0) and the property
    // name "P". The encoded value follows directly.
    std::vector<std::uint8_t> expected = bytes({'T', 'P', 'F', '0', 1, 'T', 0, 1, 'P'});
    for (const std::uint8_t b : c.encoded)
      expected.push_back(b);
    // The first zero ends the property list and the second ends the list of children. Both are
    // needed even when a list is empty.
    expected.push_back(0);
    expected.push_back(0);
    EXPECT_EQ(write_form_stream(root), expected) << c.name;
    EXPECT_EQ(parse_form_stream(expected).properties.at(0).value, c.value) << c.name;
  }
}

// Puts values of many types into one object, so that a value read a byte too short or too long
// also upsets the properties behind it.
TEST(FormStream, EveryValueTypeRoundTrips) {
  std::vector<StoredValue> values;
  for (const ValueType t : {ValueType::Null, ValueType::False, ValueType::True, ValueType::Nil}) {
    values.push_back(typed(t));
  }
  values.push_back(integer_value(5));
  values.push_back(integer_value(-30000));
  values.push_back(integer_value(100000));
  values.push_back(integer_value(-(1ll << 50)));
  StoredValue q = typed(ValueType::QWord);
  // In 64 bits, -1 sets every bit, so a byte lost or cleared on the way would change the value.
  q.integer = -1;
  values.push_back(q);
  StoredValue currency = typed(ValueType::Currency);
  currency.integer = 12345678;  // 1234.5678
  values.push_back(currency);
  StoredValue extended = typed(ValueType::Extended);
  // 2.75 is binary 1.011 times 2, so the significand starts with 0xB0 and the exponent field is
  // 0x4000. The sign bit turns that field into 0xC000, stored as 00 C0.
  extended.float_bytes = {0, 0, 0, 0, 0, 0, 0, 0xB0, 0x00, 0xC0};  // -2.75
  values.push_back(extended);
  // 1 + 2^-63: no double holds it, so only the stored bytes keep it.
  StoredValue finer_than_double = typed(ValueType::Extended);
  finer_than_double.float_bytes = {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  values.push_back(finer_than_double);
  values.push_back(real_value(ValueType::Single, 0.5));
  for (const ValueType t : {ValueType::Double, ValueType::Date})
    values.push_back(real_value(t, 45000.25));
  values.push_back(string_value(std::string(300, 'x')));  // becomes an LString
  for (const ValueType t : {ValueType::WString, ValueType::UTF8String}) {
    StoredValue s = typed(t);
    s.text = "gr\xC3\xBC\xC3\x9F \xF0\x9F\x8C\xB9";  // "grüß" and a rose outside the BMP
    values.push_back(s);
  }
  StoredValue binary = typed(ValueType::Binary);
  binary.binary = {0, 1, 2, 255};
  values.push_back(binary);
  StoredValue list = typed(ValueType::List);
  // The inner list is empty and comes last, so two end bytes follow each other and each must close
  // its own level.
  list.list = {integer_value(1), string_value("a"), typed(ValueType::List)};
  values.push_back(list);
  StoredValue collection = typed(ValueType::Collection);
  collection.items.push_back({{}, {{"Caption", string_value("one"), 0}}});
  collection.items.push_back({{integer_value(7)}, {{"Width", integer_value(40), 0}}});
  values.push_back(collection);

  StoredObject root{0, 0, "TForm1", "Form1", {}, {}, 0, {}, false};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Names P0, P1 and so on follow the positions in values, which the comparison below relies on.
    root.properties.push_back({"P" + std::to_string(i), values[i], 0});
  }
  // The child has both flag bits set and a position of 3. Its dotted property name is accepted,
  // although a component name with a dot is refused.
  root.children.push_back(StoredObject{
      2 | 1, 3, "TButton", "Button1", {{"Font.Name", string_value("Arial"), 0}}, {}, 0, {}, false});

  const std::vector<std::uint8_t> stream = write_form_stream(root);
  const StoredObject read = parse_form_stream(stream);
  // Stops the test if the counts differ, since the loop below indexes both vectors by the same
  // number.
  ASSERT_EQ(read.properties.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(read.properties[i].value, values[i]) << value_type_name(values[i].type);
  }
  // Index 15 is the string of 300 characters: four constants, four integers, the QWord, the
  // Currency, two Extended values, the Single, the Double and the Date come before it. A value
  // inserted ahead of it shifts this index.
  EXPECT_EQ(read.properties[15].value.type, ValueType::LString);
  EXPECT_EQ(read.children.at(0).flags, 3);
  EXPECT_EQ(read.children.at(0).child_position, 3);
  // Writing the result again compares the stored form itself, including the header of the child.
  EXPECT_EQ(write_form_stream(read), stream);
}

// Equal contents cannot tell a view from a copy, so this test compares addresses as well.
TEST(FormStream, ReadingInPlaceViewsTheStreamsBinaryData) {
  StoredValue binary;
  binary.type = ValueType::Binary;
  binary.binary = {7, 8, 9};
  StoredObject root{0, 0, "TForm1", "Form1", {{"Data", binary, 0}}, {}, 0, {}, false};
  // The stream must stay alive and unchanged while viewing is in use, because its binary data
  // points into this buffer. Passing a temporary to the in-place reader would leave that pointer
  // dangling.
  const std::vector<std::uint8_t> stream = write_form_stream(root);
  // True when the whole range lies inside the stream's buffer.
  const auto in_stream = [&](const StoredBytes& bytes) {
    return bytes.data() >= stream.data() && bytes.end() <= stream.data() + stream.size();
  };

  const StoredObject viewing = parse_form_stream_in_place(stream);
  const StoredObject copying = parse_form_stream(stream);
  EXPECT_EQ(viewing.properties.at(0).value, binary);
  EXPECT_EQ(copying.properties.at(0).value, binary);
  EXPECT_TRUE(in_stream(viewing.properties[0].value.binary));
  EXPECT_FALSE(in_stream(copying.properties[0].value.binary));

  // An edit of a viewing value changes its own copy, never the stream.
  StoredBytes edited = viewing.properties[0].value.binary;
  // own() gives the value its private bytes before the write. Afterwards edited no longer points
  // into the stream, and parsing the stream again still yields 7, 8, 9.
  edited.own()[0] = 1;
  EXPECT_FALSE(in_stream(edited));
  EXPECT_EQ(edited, (StoredBytes{1, 8, 9}));
  EXPECT_EQ(parse_form_stream(stream).properties[0].value, binary);
}

TEST(FormStream, RefusesMalformedStreamsSayingWhere) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> stream;
    const char* message;
  };
  // Adds the signature, so the first byte of a body is at offset 4. In {1, 'T', 1, 'A', 1, 'P',
  // 0x40} the type byte is the seventh of the body, hence "offset 10".
  auto form = [](std::initializer_list<int> body) {
    std::vector<std::uint8_t> s = text_bytes("TPF0");
    for (const int b : body)
      s.push_back(static_cast<std::uint8_t>(b));
    return s;
  };
  // A property name of 255 bytes 0xFF, as a damaged length byte reads one, then a value of an
  // unknown type: the message shows ten of the bytes and the length.
  std::vector<std::uint8_t> junk_name = form({1, 'T', 0, 255});
  junk_name.insert(junk_name.end(), 255, 0xFF);
  junk_name.insert(junk_name.end(), {0x40, 0, 0});
  // A bad value is reported at its type byte: the wide string starts at 9, though the faulty unit
  // D800 comes later. The binary length FF FF FF FF must be read as unsigned to appear as
  // 4294967295. Inside a collection the message names the item's property W, not the outer P.
  const Case cases[] = {
      {"signature", text_bytes("TPF1\x01T\x00\x00\x00"), "offset 0: not a form stream"},
      {"empty", {}, "offset 0: not a form stream"},
      {"unknown type", form({1, 'T', 1, 'A', 1, 'P', 0x40, 0, 0}),
       "offset 10, object A: T, property P: unknown value type 64"},
      {"string past end", form({1, 'T', 0, 1, 'P', 0x06, 9, 'a'}), "needs 9 bytes, 1 are left"},
      {"binary past end", form({1, 'T', 0, 1, 'P', 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}),
       "needs 4294967295 bytes"},
      {"no end markers", form({1, 'T', 0}), "the stream ends inside a record"},
      {"trailing bytes", form({1, 'T', 0, 0, 0, 7}), "1 bytes follow the root object"},
      {"wide string", form({1, 'T', 0, 1, 'P', 0x12, 1, 0, 0, 0, 0x00, 0xD8, 0, 0}),
       "offset 9, object T, property P: the wide string is not valid UTF-16"},
      {"junk property name", junk_name,
       "offset 263, object T, property "
       "\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF... (255 bytes): unknown value type 64"},
      {"child position", form({0xF2, 0x06, 1, 'P', 1, 'T', 0, 0, 0}),
       "offset 5: the child position is not an integer"},
      {"no class name", form({1, 'T', 0, 0, 0xF0, 0, 1, 'A', 0, 0, 0}),
       "offset 9, object T: an object without a class name"},
      {"collection item", form({1, 'T', 1, 'A', 1, 'P', 0x0E, 0x01, 1, 'W', 0x40, 0, 0, 0, 0}),
       "offset 14, object A: T, property W: unknown value type 64"},
      {"damaged names", form({2, 'T', 0xFF, 1, 'A', 2, 'P', 0x0A, 0x40, 0, 0}),
       "offset 12, object A: T\\xFF, property P\\x0A: unknown value type 64"},
  };
  for (const auto& c : cases) {
    // The lambda delays the parse until the matcher can catch its exception. A substring is
    // enough, so wording around the listed part may change.
    EXPECT_THAT([&] { parse_form_stream(c.stream); },
                ThrowsMessage<EReadError>(HasSubstr(c.message)))
        << c.name;
  }
}

// The bytes of a stream with one object, "TPF0" first.
std::vector<std::uint8_t> stream_of(std::initializer_list<int> body) {
  // Same framing as in the test above, shared by the tests that follow.
  std::vector<std::uint8_t> s = text_bytes("TPF0");
  for (const int b : body)
    s.push_back(static_cast<std::uint8_t>(b));
  return s;
}

// Whatever the reader accepts writes back byte for byte: every float's bits, NaNs included,
// on 64-bit and 32-bit builds alike, and every integer type and flags byte as it was read.
TEST(FormStream, EveryStreamReadWritesBackAsTheSameBytes) {
  // Each entry breaks if the reader normalises something. Passing the Single 0x7F800001 through a
  // floating-point register can turn it into 0x7FC00001. The integer 5 in four bytes would shrink
  // to 02 05 if the writer chose the width anew, and the prefix F0, whose low bits are zero, would
  // vanish if only set flags caused one. The byte E9 is not valid UTF-8 and must pass unchanged.
  const struct {
    const char* name;
    std::vector<std::uint8_t> stream;
  } cases[] = {
      {"single signalling NaN", stream_of({1, 'T', 0, 1, 'P', 0x0F, 0x01, 0x00, 0x80, 0x7F, 0, 0})},
      {"single quiet NaN with payload",
       stream_of({1, 'T', 0, 1, 'P', 0x0F, 0x01, 0x00, 0xC0, 0xFF, 0, 0})},
      {"single negative zero", stream_of({1, 'T', 0, 1, 'P', 0x0F, 0, 0, 0, 0x80, 0, 0})},
      {"single subnormal", stream_of({1, 'T', 0, 1, 'P', 0x0F, 0x01, 0, 0, 0, 0, 0})},
      {"double signalling NaN",
       stream_of({1, 'T', 0, 1, 'P', 0x15, 0x01, 0, 0, 0, 0, 0, 0xF0, 0x7F, 0, 0})},
      {"date signalling NaN",
       stream_of({1, 'T', 0, 1, 'P', 0x11, 0x01, 0, 0, 0, 0, 0, 0xF0, 0x7F, 0, 0})},
      {"extended pseudo-NaN",
       stream_of({1, 'T', 0, 1, 'P', 0x05, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0, 0})},
      {"an integer in a wider type than it needs",
       stream_of({1, 'T', 0, 1, 'P', 0x04, 5, 0, 0, 0, 0, 0})},
      {"a child position in a wider type",
       stream_of({1, 'T', 0, 0, 0xF2, 0x03, 3, 0, 1, 'U', 0, 0, 0, 0})},
      {"a flags byte that sets no flag", stream_of({1, 'T', 0, 0, 0xF0, 1, 'U', 0, 0, 0, 0})},
      {"a short string in the ANSI code page",
       stream_of({1, 'T', 0, 1, 'P', 0x06, 4, 'C', 'a', 'f', 0xE9, 0, 0})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(write_form_stream(parse_form_stream(c.stream)), c.stream) << c.name;
}

// A component's name is an identifier: a letter or '_', then letters and digits, of any
// script. The reader refuses any other where the name starts, as the platform refuses it when
// the name is set.
TEST(FormStream, AComponentNameMustBeAnIdentifier) {
  // Builds a form of class T with the given name. The name's length byte is at offset 6, after the
  // signature, 1 and 'T', which is the offset the messages give. The length must fit one byte, so
  // names here may have at most 255 bytes.
  const auto named = [](std::string name) {
    std::vector<std::uint8_t> s = stream_of({1, 'T'});
    s.push_back(static_cast<std::uint8_t>(name.size()));
    s.insert(s.end(), name.begin(), name.end());
    s.insert(s.end(), {0, 0});
    return s;
  };
  // An empty name is accepted, as a component may have none. The two Ä bytes form a letter in
  // UTF-8, while FC DF do not decode and appear as escapes. The name of 200 bytes checks that the
  // message stays short.
  const struct {
    std::string name;
    const char* refused;  // nullptr: read
  } cases[] = {
      {"Button1", nullptr},
      {"_b", nullptr},
      {"", nullptr},
      {"\xC3\x84rger1", nullptr},
      {"B 1", "offset 6: the component name \"B 1\" is not an identifier"},
      {"1B", "offset 6: the component name \"1B\" is not an identifier"},
      {"Font.Name", "offset 6: the component name \"Font.Name\" is not an identifier"},
      {"B-1", "is not an identifier"},
      {"Gr\xFC\xDF", "offset 6: the component name \"Gr\\xFC\\xDF\" is not an identifier"},
      {std::string(200, '\x01'),
       "offset 6: the component name "
       "\"\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01...\" (200 bytes) is not an "
       "identifier"},
  };
  for (const auto& c : cases) {
    if (c.refused) {
      EXPECT_THAT([&] { parse_form_stream(named(c.name)); },
                  ThrowsMessage<EReadError>(HasSubstr(c.refused)))
          << c.name;
    } else {
      // An accepted name must also come back unchanged, not merely parse.
      EXPECT_EQ(parse_form_stream(named(c.name)).name, c.name);
    }
  }
  // A child's name is checked as the root's is, with the offset of its own.
  EXPECT_THAT(
      [] { parse_form_stream(stream_of({1, 'T', 0, 0, 1, 'U', 3, 'B', ' ', '1', 0, 0, 0})); },
      ThrowsMessage<EReadError>(HasSubstr("offset 10, object T: the component name")));
}

// Covers the writing side: names and identifiers are stored with a one-byte length, so 300 bytes
// cannot be written. Cutting them short would store a different name without notice.
TEST(FormStream, AStringTooLongForAShortStringIsRefusedSayingWhere) {
  const std::string long_text(300, 'x');
  // Wraps the faulty object as a child, so the message has to track both the offset and the object
  // being written.
  auto form_holding = [](StoredObject child) {
    return StoredObject{0, 0, "TForm1", "Form1", {}, {std::move(child)}, 0, {}, false};
  };
  struct Case {
    const char* name;
    StoredObject form;
    const char* message;
  };
  // The form's header and its empty property list fill bytes 0 to 17. TButton, Button1 and OnClick
  // take 8 bytes each up to 41, the type byte is 42, and the length that cannot be written belongs
  // at 43. For the component name it is 18 plus 6 for TMemo, 24, and the message still names the
  // parent.
  const Case cases[] = {
      {"identifier",
       form_holding({0,
                     0,
                     "TButton",
                     "Button1",
                     {{"OnClick", ident_value(long_text), 0}},
                     {},
                     0,
                     {},
                     false}),
       "form stream, offset 43, object Button1: TButton, property OnClick: cannot write "
       "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" (300 bytes) as a short string"},
      {"component name", form_holding({0, 0, "TMemo", long_text, {}, {}, 0, {}, false}),
       "form stream, offset 24, object Form1: TForm1: cannot write"},
  };
  for (const auto& c : cases) {
    // ADD_FAILURE lets the remaining cases run when a write unexpectedly succeeds. An exception of
    // another type is not caught here and fails the test.
    try {
      write_form_stream(c.form);
      ADD_FAILURE() << c.name << " was written";
    } catch (const EWriteError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.name;
    }
  }
}

// A reader that recurses per level would exhaust the stack on such input, so it must give up with
// EReadError at some depth.
TEST(FormStream, RefusesNestingDeeperThanAnyForm) {
  std::vector<std::uint8_t> s = text_bytes("TPF0");
  // Each round opens an object of class T without a name, ends its properties and leaves its
  // children open, so the next object nests one level deeper.
  for (int i = 0; i < 100000; ++i)
    s.insert(s.end(), {1, 'T', 0, 0});
  EXPECT_THROW(parse_form_stream(s), EReadError);
  // A property whose value is a list in a list in a list...
  const std::uint8_t property_head[] = {'T', 'P', 'F', '0', 1, 'T', 0, 1, 'P'};
  // 0x01 opens a list, so filling the vector with it gives 100000 nested lists after the nine
  // bytes of the head, which are copied over the front.
  std::vector<std::uint8_t> lists(sizeof property_head + 100000, 0x01);
  std::copy(std::begin(property_head), std::end(property_head), lists.begin());
  EXPECT_THROW(parse_form_stream(lists), EReadError);
}

}  // namespace
}  // namespace vcl
