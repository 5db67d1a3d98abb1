#pragma once

// The kinds of published property and how each is read from and written to a form stream.
// A class's table names each property once, with its kind and the member that holds it:
//   property<IntegerCodec>("Left", &TControl::Left)
//   property<StringCodec>("Font.Name", &TControl::Font, &TFont::Name)

#include <limits>
#include <optional>
#include <string>

#include "colors.h"
#include "font.h"
#include "picture.h"
#include "published.h"
#include "strings.h"

namespace vcl {

[[noreturn]] void wrong_value(const char* expected, const StoredValue& found);

struct IntegerCodec {
  template <typename T>
  static void read(T& target, const StoredValue& v, const ReadContext&) {
    if (!v.is_integer())
      wrong_value("an integer", v);
    if (v.integer < std::numeric_limits<int>::min() ||
        v.integer > std::numeric_limits<int>::max()) {
      throw EPropertyValue(std::to_string(v.integer) + " does not fit a 32-bit integer");
    }
    target = static_cast<int>(v.integer);
  }
  static std::optional<StoredValue> write(int value) { return integer_value(value); }
};

struct StringCodec {
  template <typename T>
  static void read(T& target, const StoredValue& v, const ReadContext&) {
    if (!v.is_string())
      wrong_value("a string", v);
    target = stored_string_text(v);
  }
  static std::optional<StoredValue> write(const std::string& value) { return string_value(value); }
};

// Colours are stored as their names (clBtnFace) where they have one, else as integers.
struct ColorCodec {
  static void read(TColor& target, const StoredValue& v, const ReadContext&);
  static std::optional<StoredValue> write(TColor value);
};

// Character sets are stored as their names (DEFAULT_CHARSET) where they have one.
struct CharsetCodec {
  static void read(std::uint8_t& target, const StoredValue& v, const ReadContext&);
  static std::optional<StoredValue> write(std::uint8_t value);
};

struct FontStyleCodec {
  static void read(TFontStyles& target, const StoredValue& v, const ReadContext&);
  static std::optional<StoredValue> write(TFontStyles value);
};

// `Lines.Strings`: a list with one string a line.
struct StringsCodec {
  static void read(TStrings& target, const StoredValue& v, const ReadContext&);
  static std::optional<StoredValue> write(const TStrings& value);
};

// `Picture.Data`: the graphic's class name, then its stream; here always a TBitmap's BMP file.
struct PictureDataCodec {
  static void read(TPicture& target, const StoredValue& v, const ReadContext&);
  static std::optional<StoredValue> write(const TPicture& value);
  // The picture data of a bitmap stored as the BMP file `bmp`.
  static StoredValue pack(std::span<const std::uint8_t> bmp);
};

// An event: the name of a published method of the form being read.
struct EventCodec {
  static void read(TNotifyEvent& target, const StoredValue& v, const ReadContext& context);
  static std::optional<StoredValue> write(const TNotifyEvent& value);
};

// A property that `access` reaches in a component of class C.
template <typename C, typename Codec, typename Access>
PropertyInfo accessed_property(std::string_view name, Access access, bool always_stored) {
  return PropertyInfo{
      .name = name,
      .read =
          [access](TComponent& c, const StoredValue& v, const ReadContext& context) {
            Codec::read(access(static_cast<C&>(c)), v, context);
          },
      .write = [access](const TComponent& c) -> std::optional<StoredValue> {
        // The accessor gives a mutable reference so that one function serves both ways.
        return Codec::write(access(const_cast<C&>(static_cast<const C&>(c))));
      },
      .always_stored = always_stored};
}

template <typename Codec, typename C, typename T>
PropertyInfo property(std::string_view name, T C::* member, bool always_stored = false) {
  return accessed_property<C, Codec>(
      name, [member](C& c) -> T& { return c.*member; }, always_stored);
}

template <typename Codec, typename C, typename Object, typename T>
PropertyInfo property(std::string_view name, Object C::* object, T Object::* member,
                      bool always_stored = false) {
  return accessed_property<C, Codec>(
      name, [object, member](C& c) -> T& { return (c.*object).*member; }, always_stored);
}

}  // namespace vcl
