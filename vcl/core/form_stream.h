#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// The type byte before each value of a form stream.
enum class ValueType : std::uint8_t {
  Null = 0x00,  // also ends lists, property lists and child lists
  List = 0x01,
  Int8 = 0x02,
  Int16 = 0x03,
  Int32 = 0x04,
  Extended = 0x05,
  String = 0x06,
  Ident = 0x07,
  False = 0x08,
  True = 0x09,
  Binary = 0x0A,
  Set = 0x0B,
  LString = 0x0C,
  Nil = 0x0D,
  Collection = 0x0E,
  Single = 0x0F,
  Currency = 0x10,
  Date = 0x11,
  WString = 0x12,
  Int64 = 0x13,
  UTF8String = 0x14,
  Double = 0x15,
  QWord = 0x16,
};

const char* value_type_name(ValueType type);
// The bytes of a float type's value: 4, 8 or 10; 0 for the other types.
std::size_t float_size(ValueType type);

// Every form stream starts with these four bytes.
inline constexpr std::string_view form_stream_signature = "TPF0";
// Names, identifiers, set elements and short strings are led by one length byte.
inline constexpr std::size_t max_short_string_bytes = 255;
// A record starts with a flags byte when the byte's top four bits are all set, so a record
// without flags must not start with a class name this long or longer.
inline constexpr std::uint8_t object_flags_marker = 0xF0;

struct StoredProperty;
struct StoredValue;

// The bytes of a Binary value: the value's own, or a view of the stream it was read from
// (parse_form_stream_in_place), which must then outlive the value. A picture's points are
// large, and a form read into its components needs them only until the bitmaps have them.
class StoredBytes {
 public:
  StoredBytes() = default;
  StoredBytes(std::vector<std::uint8_t> bytes) : owned_(std::move(bytes)) {}
  StoredBytes(std::initializer_list<std::uint8_t> bytes) : owned_(bytes) {}
  static StoredBytes view_of(std::span<const std::uint8_t> stream_bytes) {
    StoredBytes viewing;
    viewing.view_ = stream_bytes;
    viewing.is_view_ = true;
    return viewing;
  }

  std::span<const std::uint8_t> bytes() const { return is_view_ ? view_ : owned_; }
  const std::uint8_t* data() const { return bytes().data(); }
  std::size_t size() const { return bytes().size(); }
  bool empty() const { return size() == 0; }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size(); }
  std::uint8_t operator[](std::size_t i) const { return bytes()[i]; }

  // For editing: the bytes become the value's own first.
  std::vector<std::uint8_t>& own() {
    if (is_view_) {
      owned_.assign(view_.begin(), view_.end());
      view_ = {};
      is_view_ = false;
    }
    return owned_;
  }

  friend bool operator==(const StoredBytes& a, const StoredBytes& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::vector<std::uint8_t> owned_;
  std::span<const std::uint8_t> view_;
  bool is_view_ = false;
};

struct CollectionItem {
  std::vector<StoredValue> order;  // empty, or the one integer written before the item
  std::vector<StoredProperty> properties;
  bool operator==(const CollectionItem&) const;
};

// Where in a stream a value was read, for the messages about it. It is no part of the value:
// two values are equal wherever they were read.
struct ReadOffset {
  std::size_t at = 0;  // of the value's type byte
  bool operator==(const ReadOffset&) const { return true; }
};

// One value as stored, keeping its type so that writing it again gives the same bytes.
struct StoredValue {
  ValueType type = ValueType::Null;
  std::int64_t integer = 0;  // the integer kinds, and Currency scaled by 10000
  // The floats' bytes exactly as stored, so that every NaN and every extended value writes
  // back as it was read: 4 of them for Single, 8 for Double and Date, 10 for Extended.
  std::array<std::uint8_t, 10> float_bytes{};
  // Strings and identifiers: a wide string as UTF-8, the others' bytes as stored (UTF-8, or
  // the ANSI code page of an older designer: stored_string_text reads them).
  std::string text;
  std::vector<std::string> elements;  // Set
  std::vector<StoredValue> list;      // List
  StoredBytes binary;                 // Binary
  std::vector<CollectionItem> items;  // Collection
  ReadOffset offset;

  bool is_integer() const;
  bool is_string() const;
  bool operator==(const StoredValue&) const = default;
};

struct StoredProperty {
  std::string name;  // dotted for nested objects: "Font.Name"
  StoredValue value;
  std::size_t offset = 0;  // of the property's name in the stream
  bool operator==(const StoredProperty& other) const {
    return name == other.name && value == other.value;
  }
};

inline bool CollectionItem::operator==(const CollectionItem&) const = default;

// One object record: a component, its properties and the components stored inside it.
struct StoredObject {
  std::uint8_t flags = 0;  // 1 inherited, 2 child position follows, 4 inline
  std::int64_t child_position = 0;
  std::string class_name;
  std::string name;
  std::vector<StoredProperty> properties;
  std::vector<StoredObject> children;
  std::size_t offset = 0;  // of the record in the stream
  // As read, so that the record writes back byte for byte: the child position's integer type
  // (none: the smallest that holds it), and a flags byte that sets no flag.
  std::optional<ValueType> child_position_type;
  bool empty_flags_byte = false;
};

// How deep objects and values may nest in a form stream: deeper than any form needs, and
// shallow enough that a hostile stream cannot exhaust the stack. The reader refuses deeper
// streams, so the compiler refuses deeper text.
inline constexpr int max_form_nesting = 64;

// The largest form stream a program is built with: a 32-bit Windows program has 2 GiB of
// address space, its resources included. The form compiler refuses larger forms and pictures.
inline constexpr std::uint64_t max_form_stream_bytes = 0x7FFFFFFF;

// Reads a binary form stream ("TPF0" and one root object). A stream that is cut short, runs a
// length past its end, nests too deep, holds an unknown value type or names a component with
// what is not an identifier raises EReadError naming the byte offset, the object and the
// property.
StoredObject parse_form_stream(std::span<const std::uint8_t> stream);
// The same, with binary values viewing `stream` rather than copying it: `stream` must outlive
// the result.
StoredObject parse_form_stream_in_place(std::span<const std::uint8_t> stream);

// Writes the binary form stream of `root`. A name, identifier or set element longer than the
// `max_short_string_bytes` of a short string raises EWriteError naming the offset, the object and
// the property.
std::vector<std::uint8_t> write_form_stream(const StoredObject& root);

// The object and the property a reader or writer of form streams is at, for failure messages.
struct StreamPlace {
  std::string name;
  std::string class_name;  // empty before the first object's names
  std::string property;
  // Every failure about a form stream says where in one form: "form stream, offset 120, object
  // Button1: TButton, property Caption: " and `what`, each part of the place there only when
  // known. The names are shown through `printable`.
  std::string failure(std::size_t offset, const std::string& what) const;
};

// The text of a string value, as UTF-8: a wide or a UTF-8 string's own. A single-byte string
// (vaString, vaLString) holds UTF-8 when its bytes are UTF-8; any other bytes are the ANSI code
// page, Windows-1252, that older designers stored captions in, and are read in it. Every
// backend shows the same text for the same stream.
std::string stored_string_text(const StoredValue& v);

// The child position of `object` as stored.
StoredValue stored_child_position(const StoredObject& object);

// Helpers for building values.
StoredValue integer_value(std::int64_t value);  // the smallest integer type that holds it
StoredValue string_value(const std::string& utf8);
StoredValue ident_value(const std::string& name);

}  // namespace vcl
