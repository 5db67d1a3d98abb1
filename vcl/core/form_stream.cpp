#include "form_stream.h"

#include <cstring>
#include <string>
#include <utility>

#include "exceptions.h"
#include "little_endian.h"
#include "printable.h"
#include "utf.h"

namespace vcl {
namespace {

constexpr char signature[] = "TPF0";
constexpr int max_depth = max_form_nesting;

class StreamParser {
 public:
  StreamParser(std::span<const std::uint8_t> bytes, bool binary_in_place)
      : bytes_(bytes), binary_in_place_(binary_in_place) {}

  StoredObject parse() {
    if (bytes_.size() < 4 || std::memcmp(bytes_.data(), signature, 4) != 0) {
      fail(0, "not a form stream: it does not start with \"TPF0\"");
    }
    pos_ = 4;
    StoredObject root = object(0);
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
    const std::uint8_t* p = take(count);
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(count));
  }
  std::string short_string() { return chars(byte()); }

  StoredObject object(int depth) {
    if (depth > max_depth)
      fail(pos_, "objects nest deeper than " + std::to_string(max_depth));
    StoredObject result;
    result.offset = pos_;
    if ((peek() & 0xF0) == 0xF0) {
      result.flags = byte() & 0x0F;
      if (result.flags & 2) {
        const StoredValue position = value(depth);
        if (!position.is_integer())
          fail(pos_, "the child position is not an integer");
        result.child_position = position.integer;
      }
    }
    result.class_name = short_string();
    // Written again, an empty class name would read as the end of a list of children.
    if (result.class_name.empty())
      fail(pos_ - 1, "an object without a class name");
    result.name = short_string();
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
      const std::string outer = std::exchange(place_.property, property.name);
      property.value = value(depth);
      place_.property = outer;
      list.push_back(std::move(property));
    }
    ++pos_;
    return list;
  }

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
      case ValueType::Extended: {
        const std::uint8_t* p = take(10);
        std::copy(p, p + 10, v.extended.begin());
        break;
      }
      case ValueType::Single: {
        const std::uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, 4);
        v.real = f;
        break;
      }
      case ValueType::Double:
      case ValueType::Date: {
        const std::uint64_t bits = load_u64(take(8));
        std::memcpy(&v.real, &bits, 8);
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
        if (!utf16_to_utf8(wide, v.text))
          fail(at, "the wide string is not valid UTF-16");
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
              fail(at, "a collection item's order is not an integer");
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
    out_.assign(signature, signature + 4);
    object(root);
    return std::move(out_);
  }

 private:
  void short_string(const std::string& s) {
    if (s.size() > 255) {
      // The start of the text, not cut inside a character.
      std::size_t shown = 20;
      while ((static_cast<unsigned char>(s[shown]) & 0xC0) == 0x80)
        --shown;
      throw EWriteError(place_.failure(
          out_.size(), "cannot write \"" + printable(s.substr(0, shown)) + "...\" (" +
                           std::to_string(s.size()) + " bytes) as a short string"));
    }
    out_.push_back(static_cast<std::uint8_t>(s.size()));
    out_.insert(out_.end(), s.begin(), s.end());
  }
  void type(ValueType t) { out_.push_back(static_cast<std::uint8_t>(t)); }

  void object(const StoredObject& o) {
    // A class name of 0xF0 bytes or more begins with a length byte that reads as flags, so it
    // is led by a flags byte even when there are no flags.
    if (o.flags != 0 || o.class_name.size() >= 0xF0) {
      out_.push_back(static_cast<std::uint8_t>(0xF0 | o.flags));
      if (o.flags & 2)
        value(integer_value(o.child_position));
    }
    short_string(o.class_name);
    short_string(o.name);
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
      case ValueType::Extended:
        out_.insert(out_.end(), v.extended.begin(), v.extended.end());
        break;
      case ValueType::Single: {
        const auto f = static_cast<float>(v.real);
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        append_le(out_, bits, 4);
        break;
      }
      case ValueType::Double:
      case ValueType::Date: {
        std::uint64_t bits;
        std::memcpy(&bits, &v.real, 8);
        append_le(out_, bits, 8);
        break;
      }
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
  static constexpr const char* names[] = {
      "vaNull",    "vaList",  "vaInt8",       "vaInt16",  "vaInt32",    "vaExtended",
      "vaString",  "vaIdent", "vaFalse",      "vaTrue",   "vaBinary",   "vaSet",
      "vaLString", "vaNil",   "vaCollection", "vaSingle", "vaCurrency", "vaDate",
      "vaWString", "vaInt64", "vaUTF8String", "vaDouble", "vaQWord"};
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(names) ? names[index] : "an unknown value type";
}

bool StoredValue::is_integer() const {
  return type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32 ||
         type == ValueType::Int64 || type == ValueType::QWord;
}

bool StoredValue::is_string() const {
  return type == ValueType::String || type == ValueType::LString || type == ValueType::WString ||
         type == ValueType::UTF8String;
}

std::string StreamPlace::failure(std::size_t offset, const std::string& what) const {
  std::string where = "form stream, offset " + std::to_string(offset);
  if (!class_name.empty()) {
    where += ", object ";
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

StoredValue integer_value(std::int64_t value) {
  StoredValue v;
  v.integer = value;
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
  v.type = utf8.size() <= 255 ? ValueType::String : ValueType::LString;
  v.text = utf8;
  return v;
}

StoredValue ident_value(const std::string& name) {
  StoredValue v;
  v.type = ValueType::Ident;
  v.text = name;
  return v;
}

}  // namespace vcl
