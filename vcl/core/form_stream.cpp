#include "form_stream.h"

#include <cstring>
#include <string>
#include <utility>

#include "exceptions.h"
#include "identifier.h"
#include "little_endian.h"
#include "printable.h"
#include "text_encodings.h"

namespace vcl {
namespace {

constexpr int max_depth = max_form_nesting;

class StreamParser {
 public:
  StreamParser(std::span<const std::uint8_t> bytes, bool binary_in_place)
      : bytes_(bytes), binary_in_place_(binary_in_place) {}

  StoredObject parse() {
    const std::size_t signature_size = form_stream_signature.size();
    if (bytes_.size() < signature_size ||
        std::memcmp(bytes_.data(), form_stream_signature.data(), signature_size) != 0) {
      fail(0, "not a form stream: it does not start with \"" + std::string(form_stream_signature) +
                  "\"");
    }
    pos_ = signature_size;
    StoredObject root = object(0);
    // Bytes left after the root object are refused rather than ignored, as writing the tree again
    // would lose them.
    if (pos_ != bytes_.size()) {
      fail(pos_, std::to_string(bytes_.size() - pos_) + " bytes follow the root object");
    }
    return root;
  }

 private:
  [[noreturn]] void fail(std::size_t at, const std::string& what) const {
    throw EReadError(place_.failure(at, what));
  }

  const std::uint8_t* take(std::uint64_t count) {
    // Compared with what is left rather than by adding to pos_, so a huge count cannot overflow
    // the sum. The count is 64 bits wide for the same reason: a wide string of 0xFFFFFFFF units
    // asks for twice that many bytes.
    if (count > bytes_.size() - pos_) {
      fail(pos_, "needs " + std::to_string(count) + " bytes, " +
                     std::to_string(bytes_.size() - pos_) + " are left");
    }
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += static_cast<std::size_t>(count);
    return p;
  }
  std::uint8_t byte() { return *take(1); }
  std::uint32_t u32() { return load_u32(take(4)); }
  std::string chars(std::uint64_t count) {
    // The length is checked before the string is made, so a false length fails here instead of
    // allocating up to 4 GiB.
    const std::uint8_t* p = take(count);
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(count));
  }
  std::string short_string() { return chars(byte()); }

  StoredObject object(int depth) {
    if (depth > max_depth)
      fail(pos_, "objects nest deeper than " + std::to_string(max_depth));
    StoredObject result;
    result.offset = pos_;
    if ((peek() & object_flags_marker) == object_flags_marker) {
      result.flags = byte() & 0x0F;
      result.empty_flags_byte = result.flags == 0;
      if (result.flags & 2) {
        const StoredValue position = value(depth);
        if (!position.is_integer())
          fail(position.offset.at, "the child position is not an integer");
        result.child_position = position.integer;
        result.child_position_type = position.type;
      }
    }
    result.class_name = short_string();
    // Written again, an empty class name would read as the end of a list of children.
    if (result.class_name.empty())
      fail(pos_ - 1, "an object without a class name");
    const std::size_t name_at = pos_;
    result.name = short_string();
    // The text form could not write it, and the platform refuses such a name when it is set.
    if (!result.name.empty() && !is_identifier(result.name))
      fail(name_at, "the component name " + in_quotes(result.name) + " is not an identifier");
    const StreamPlace outer = std::exchange(place_, {result.name, result.class_name, {}});
    result.properties = properties(depth);
    while (peek() != 0)
      result.children.push_back(object(depth + 1));
    ++pos_;
    place_ = outer;
    return result;
  }

  // Names and values up to the 0 that ends them: an object's, or a collection item's.
  std::vector<StoredProperty> properties(int depth) {
    std::vector<StoredProperty> list;
    while (peek() != 0) {
      StoredProperty property;
      property.offset = pos_;
      property.name = short_string();
      // A collection item has properties of its own, read while the outer property is still open.
      // Saving the outer name lets it return when the item is done.
      const std::string outer = std::exchange(place_.property, property.name);
      property.value = value(depth);
      place_.property = outer;
      list.push_back(std::move(property));
    }
    ++pos_;
    return list;
  }

  // Looks at the next byte without consuming it. At the end of the stream it throws, which also
  // stops the loops that wait for a closing 0 when the stream is cut short.
  std::uint8_t peek() {
    if (pos_ >= bytes_.size())
      fail(pos_, "the stream ends inside a record");
    return bytes_[pos_];
  }

  StoredValue value(int depth) {
    if (depth > max_depth)
      fail(pos_, "values nest deeper than " + std::to_string(max_depth));
    const std::size_t at = pos_;
    StoredValue v;
    v.offset.at = at;
    v.type = static_cast<ValueType>(byte());
    switch (v.type) {
      case ValueType::Null:
      case ValueType::False:
      case ValueType::True:
      case ValueType::Nil:
        break;
      case ValueType::List:
        while (peek() != 0)
          v.list.push_back(value(depth + 1));
        ++pos_;
        break;
      case ValueType::Int8:
        // The byte is the value in two's complement, so widening it as signed is the point.
        // NOLINTNEXTLINE(bugprone-signed-char-misuse)
        v.integer = static_cast<std::int8_t>(byte());
        break;
      case ValueType::Int16:
        v.integer = static_cast<std::int16_t>(load_u16(take(2)));
        break;
      case ValueType::Int32:
        v.integer = static_cast<std::int32_t>(u32());
        break;
      case ValueType::Int64:
      case ValueType::QWord:
      case ValueType::Currency:
        v.integer = static_cast<std::int64_t>(load_u64(take(8)));
        break;
      case ValueType::Single:
      case ValueType::Double:
      case ValueType::Date:
      case ValueType::Extended: {
        const std::size_t size = float_size(v.type);
        const std::uint8_t* p = take(size);
        std::copy(p, p + size, v.float_bytes.begin());
        break;
      }
      case ValueType::String:
      case ValueType::Ident:
        v.text = short_string();
        break;
      case ValueType::LString:
      case ValueType::UTF8String:
        v.text = chars(u32());
        break;
      case ValueType::WString: {
        const std::uint64_t units = u32();
        const std::uint8_t* p = take(units * 2);
        std::u16string wide(static_cast<std::size_t>(units), u'\0');
        for (std::size_t i = 0; i < wide.size(); ++i)
          wide[i] = load_u16(p + 2 * i);
        if (!is_utf16(wide))
          fail(at, "the wide string is not valid UTF-16");
        v.text = utf16_to_utf8(wide);
        break;
      }
      case ValueType::Binary: {
        const std::uint64_t size = u32();
        const std::span<const std::uint8_t> stored(take(size), static_cast<std::size_t>(size));
        v.binary = binary_in_place_
                       ? StoredBytes::view_of(stored)
                       : StoredBytes(std::vector<std::uint8_t>(stored.begin(), stored.end()));
        break;
      }
      case ValueType::Set:
        for (std::string element = short_string(); !element.empty(); element = short_string()) {
          v.elements.push_back(std::move(element));
        }
        break;
      case ValueType::Collection:
        while (peek() != 0) {
          CollectionItem item;
          if (peek() != static_cast<std::uint8_t>(ValueType::List)) {
            item.order.push_back(value(depth + 1));
            if (!item.order.back().is_integer())
              fail(item.order.back().offset.at, "a collection item's order is not an integer");
          }
          if (byte() != static_cast<std::uint8_t>(ValueType::List)) {
            fail(pos_ - 1, "a collection item does not start with a list marker");
          }
          item.properties = properties(depth + 1);
          v.items.push_back(std::move(item));
        }
        ++pos_;
        break;
      default:
        fail(at, "unknown value type " + std::to_string(static_cast<int>(v.type)));
    }
    return v;
  }

  std::span<const std::uint8_t> bytes_;
  bool binary_in_place_;
  std::size_t pos_ = 0;
  StreamPlace place_;
};

class StreamWriter {
 public:
  std::vector<std::uint8_t> write(const StoredObject& root) {
    out_.assign(form_stream_signature.begin(), form_stream_signature.end());
    object(root);
    // The buffer is moved out, which leaves the writer with nothing to go on from; one writer
    // serves one stream.
    return std::move(out_);
  }

 private:
  void short_string(const std::string& s) {
    if (s.size() > max_short_string_bytes) {
      throw EWriteError(
          place_.failure(out_.size(), "cannot write " + in_quotes(s) + " as a short string"));
    }
    out_.push_back(static_cast<std::uint8_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void type(ValueType t) { out_.push_back(static_cast<std::uint8_t>(t)); }

  void object(const StoredObject& o) {
    // A class name of `object_flags_marker` bytes or more begins with a length byte that reads
    // as flags, so it is led by a flags byte even when there are no flags.
    if (o.flags != 0 || o.empty_flags_byte || o.class_name.size() >= object_flags_marker) {
      // With a class name of 241 bytes and no flags, 0xF0 is written and then the length 0xF1,
      // which the parser then takes as a length because the flags byte is already behind it.
      out_.push_back(static_cast<std::uint8_t>(object_flags_marker | o.flags));
      if (o.flags & 2)
        value(stored_child_position(o));
    }
    short_string(o.class_name);
    short_string(o.name);
    // Set after the two names are written, so a name too long for a short string is reported
    // against the enclosing object, as the parser does.
    const StreamPlace outer = std::exchange(place_, {o.name, o.class_name, {}});
    properties(o.properties);
    for (const StoredObject& child : o.children)
      object(child);
    out_.push_back(0);
    place_ = outer;
  }

  void properties(const std::vector<StoredProperty>& list) {
    for (const StoredProperty& p : list) {
      short_string(p.name);
      const std::string outer = std::exchange(place_.property, p.name);
      value(p.value);
      place_.property = outer;
    }
    out_.push_back(0);
  }

  // Writes the type byte and then the payload, closing lists, sets and collections with a 0. The
  // type is taken from the value as it stands, not chosen again from its contents.
  void value(const StoredValue& v) {
    type(v.type);
    switch (v.type) {
      case ValueType::Null:
      case ValueType::False:
      case ValueType::True:
      case ValueType::Nil:
        break;
      case ValueType::List:
        for (const StoredValue& item : v.list)
          value(item);
        out_.push_back(0);
        break;
      case ValueType::Int8:
        // The cast to unsigned keeps the two's complement bits, and only the lowest bytes are
        // written: -2 is FE as an Int8 and FE FF as an Int16.
        append_le(out_, static_cast<std::uint64_t>(v.integer), 1);
        break;
      case ValueType::Int16:
        append_le(out_, static_cast<std::uint64_t>(v.integer), 2);
        break;
      case ValueType::Int32:
        append_le(out_, static_cast<std::uint64_t>(v.integer), 4);
        break;
      case ValueType::Int64:
      case ValueType::QWord:
      case ValueType::Currency:
        append_le(out_, static_cast<std::uint64_t>(v.integer), 8);
        break;
      case ValueType::Single:
      case ValueType::Double:
      case ValueType::Date:
      case ValueType::Extended:
        // Only the type's own bytes go out, not the zeros that fill the rest of the array.
        out_.insert(out_.end(), v.float_bytes.begin(),
                    v.float_bytes.begin() + static_cast<std::ptrdiff_t>(float_size(v.type)));
        break;
      case ValueType::String:
      case ValueType::Ident:
        short_string(v.text);
        break;
      case ValueType::LString:
      case ValueType::UTF8String:
        append_le(out_, v.text.size(), 4);
        out_.insert(out_.end(), v.text.begin(), v.text.end());
        break;
      case ValueType::WString: {
        // The length counts UTF-16 units, so it is known only after the conversion: an é is two
        // bytes of text but one unit, and a character beyond U+FFFF is two units.
        const std::u16string wide = utf8_to_utf16(v.text);
        append_le(out_, wide.size(), 4);
        for (const char16_t unit : wide)
          append_le(out_, unit, 2);
        break;
      }
      case ValueType::Binary:
        append_le(out_, v.binary.size(), 4);
        out_.insert(out_.end(), v.binary.begin(), v.binary.end());
        break;
      case ValueType::Set:
        for (const std::string& element : v.elements)
          short_string(element);
        out_.push_back(0);
        break;
      case ValueType::Collection:
        for (const CollectionItem& item : v.items) {
          // Runs once when the item has an order and not at all when it has none.
          for (const StoredValue& order : item.order)
            value(order);
          type(ValueType::List);
          properties(item.properties);
        }
        out_.push_back(0);
        break;
    }
  }

  std::vector<std::uint8_t> out_;
  StreamPlace place_;
};

}  // namespace

const char* value_type_name(ValueType type) {
  // Indexed by the type's number, so the names must stay in the order of the ValueType values. A
  // number past the end gets the fallback text.
  static constexpr const char* names[] = {
      "vaNull",    "vaList",  "vaInt8",       "vaInt16",  "vaInt32",    "vaExtended",
      "vaString",  "vaIdent", "vaFalse",      "vaTrue",   "vaBinary",   "vaSet",
      "vaLString", "vaNil",   "vaCollection", "vaSingle", "vaCurrency", "vaDate",
      "vaWString", "vaInt64", "vaUTF8String", "vaDouble", "vaQWord"};
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(names) ? names[index] : "an unknown value type";
}

std::size_t float_size(ValueType type) {
  switch (type) {
    case ValueType::Single:
      return 4;
    case ValueType::Double:
    case ValueType::Date:
      return 8;
    case ValueType::Extended:
      return 10;
    default:
      return 0;
  }
}

bool StoredValue::is_integer() const {
  // Currency is left out although it also uses the integer field, because its number is scaled by
  // 10000.
  return type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32 ||
         type == ValueType::Int64 || type == ValueType::QWord;
}

bool StoredValue::is_string() const {
  // An identifier also keeps its characters in the text field, but does not count as a string.
  return type == ValueType::String || type == ValueType::LString || type == ValueType::WString ||
         type == ValueType::UTF8String;
}

std::string StreamPlace::failure(std::size_t offset, const std::string& what) const {
  std::string where = "form stream, offset " + std::to_string(offset);
  if (!class_name.empty()) {
    where += ", object ";
    // An object without a name is shown by its class alone.
    if (!name.empty())
      where += printable(name) + ": ";
    where += printable(class_name);
  }
  if (!property.empty())
    where += ", property " + printable(property);
  return where + ": " + what;
}

StoredObject parse_form_stream(std::span<const std::uint8_t> stream) {
  return StreamParser(stream, false).parse();
}

StoredObject parse_form_stream_in_place(std::span<const std::uint8_t> stream) {
  return StreamParser(stream, true).parse();
}

std::vector<std::uint8_t> write_form_stream(const StoredObject& root) {
  return StreamWriter().write(root);
}

std::string stored_string_text(const StoredValue& v) {
  // Plain ASCII is valid UTF-8 and passes unchanged. A lone byte E9 is not, so it is read as
  // Windows-1252 and becomes é.
  const bool single_byte = v.type == ValueType::String || v.type == ValueType::LString;
  return single_byte && !is_utf8(v.text) ? windows_1252_to_utf8(v.text) : v.text;
}

StoredValue stored_child_position(const StoredObject& object) {
  StoredValue position = integer_value(object.child_position);
  // A position of 3 that was read as an Int16 stays one; without a recorded type it would be an
  // Int8.
  position.type = object.child_position_type.value_or(position.type);
  return position;
}

StoredValue integer_value(std::int64_t value) {
  StoredValue v;
  v.integer = value;
  // The ranges are tried from the narrowest up, and both ends belong to them: 127 is an Int8, 128
  // and 200 are Int16.
  if (value >= INT8_MIN && value <= INT8_MAX) {
    v.type = ValueType::Int8;
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    v.type = ValueType::Int16;
  } else if (value >= INT32_MIN && value <= INT32_MAX) {
    v.type = ValueType::Int32;
  } else {
    v.type = ValueType::Int64;
  }
  return v;
}

StoredValue string_value(const std::string& utf8) {
  StoredValue v;
  // The limit is in bytes, not characters: 255 bytes still fit the one length byte, and 256 need
  // the four-byte length of an LString.
  v.type = utf8.size() <= max_short_string_bytes ? ValueType::String : ValueType::LString;
  v.text = utf8;
  return v;
}

// The length is not checked here; a name over 255 bytes fails only when it is written.
StoredValue ident_value(const std::string& name) {
  StoredValue v;
  v.type = ValueType::Ident;
  v.text = name;
  return v;
}

}  // namespace vcl
