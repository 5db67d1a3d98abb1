/*
 * Converts property values between live objects and the StoredValue form, one codec for each kind
 * of property. A read checks the stored type first and throws EPropertyValue on a value it cannot
 * take; a write returns a value, or nothing when there is nothing to store. Colours and character
 * sets share a pair of helpers that search a name table in both directions, and pictures are
 * wrapped in a small header that read takes apart and pack builds.
 */
#include "property_codecs.h"

#include <algorithm>
#include <array>
#include <utility>

#include "identifier.h"
#include "little_endian.h"
#include "printable.h"

namespace vcl {
namespace {

// Searched from the top both ways: a name is matched without regard to case, and a value is
// written as the first name that has it.
constexpr std::pair<const char*, TColor> color_names[] = {
    {"clBlack", clBlack},
    {"clMaroon", RGB(128, 0, 0)},
    {"clGreen", RGB(0, 128, 0)},
    {"clOlive", RGB(128, 128, 0)},
    {"clNavy", RGB(0, 0, 128)},
    {"clPurple", RGB(128, 0, 128)},
    {"clTeal", RGB(0, 128, 128)},
    {"clGray", RGB(128, 128, 128)},
    {"clSilver", RGB(192, 192, 192)},
    {"clRed", RGB(255, 0, 0)},
    {"clLime", RGB(0, 255, 0)},
    {"clYellow", RGB(255, 255, 0)},
    {"clBlue", RGB(0, 0, 255)},
    {"clFuchsia", RGB(255, 0, 255)},
    {"clAqua", RGB(0, 255, 255)},
    {"clWhite", clWhite},
    {"clScrollBar", clSystemColor | 0},
    {"clBackground", clSystemColor | 1},
    {"clActiveCaption", clSystemColor | 2},
    {"clInactiveCaption", clSystemColor | 3},
    {"clMenu", clSystemColor | 4},
    {"clWindow", clWindow},
    {"clWindowFrame", clSystemColor | 6},
    {"clMenuText", clSystemColor | 7},
    {"clWindowText", clWindowText},
    {"clCaptionText", clSystemColor | 9},
    {"clActiveBorder", clSystemColor | 10},
    {"clInactiveBorder", clSystemColor | 11},
    {"clAppWorkSpace", clSystemColor | 12},
    {"clHighlight", clSystemColor | 13},
    {"clHighlightText", clSystemColor | 14},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clSystemColor | 16},
    {"clGrayText", clSystemColor | 17},
    {"clBtnText", clSystemColor | 18},
    {"clInactiveCaptionText", clSystemColor | 19},
    {"clBtnHighlight", clSystemColor | 20},
    {"cl3DDkShadow", clSystemColor | 21},
    {"cl3DLight", clSystemColor | 22},
    {"clInfoText", clSystemColor | 23},
    {"clInfoBk", clSystemColor | 24},
};

constexpr std::pair<const char*, std::uint8_t> charset_names[] = {
    {"ANSI_CHARSET", ANSI_CHARSET},
    {"DEFAULT_CHARSET", DEFAULT_CHARSET},
    {"SYMBOL_CHARSET", SYMBOL_CHARSET},
    {"SHIFTJIS_CHARSET", 128},
    {"HANGEUL_CHARSET", 129},
    {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},
    {"TURKISH_CHARSET", 162},
    {"HEBREW_CHARSET", 177},
    {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204},
    {"THAI_CHARSET", 222},
    {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", OEM_CHARSET},
};

constexpr std::pair<const char*, TFontStyle> style_names[] = {{"fsBold", fsBold},
                                                              {"fsItalic", fsItalic},
                                                              {"fsUnderline", fsUnderline},
                                                              {"fsStrikeOut", fsStrikeOut}};

// An integer property that also takes the names of a table.
template <typename T, std::size_t N>
void read_named(T& target, const StoredValue& v, const std::pair<const char*, T> (&names)[N],
                const char* kind) {
  // A name must be in the table; an unknown one throws before the target is touched.
  if (v.type == ValueType::Ident) {
    for (const auto& [name, value] : names) {
      if (same_identifier(name, v.text)) {
        target = value;
        return;
      }
    }
    throw EPropertyValue(in_quotes(v.text) + " is not a " + kind);
  }
  if (!v.is_integer())
    wrong_value(kind, v);
  // The check comes before the cast, which would otherwise wrap: a character set of 300 would
  // become 44 in its 8 bits.
  if (v.integer < std::numeric_limits<T>::min() || v.integer > std::numeric_limits<T>::max()) {
    throw EPropertyValue(std::to_string(v.integer) + " is out of range for a " + kind);
  }
  target = static_cast<T>(v.integer);
}

template <typename T, std::size_t N>
StoredValue write_named(T value, const std::pair<const char*, T> (&names)[N]) {
  for (const auto& [name, named] : names) {
    if (named == value)
      return ident_value(name);
  }
  // A value without a name still survives a round trip, since read_named takes integers too:
  // character set 200 is written as 200.
  return integer_value(value);
}

}  // namespace

// Never returns, so callers go straight on to use the value as the type they have just tested for.
void wrong_value(const char* expected, const StoredValue& found) {
  throw EPropertyValue(std::string("expected ") + expected + ", found " +
                       value_type_name(found.type));
}

void ColorCodec::read(TColor& target, const StoredValue& v, const ReadContext&) {
  read_named(target, v, color_names, "colour");
}
std::optional<StoredValue> ColorCodec::write(TColor value) {
  return write_named(value, color_names);
}

void CharsetCodec::read(std::uint8_t& target, const StoredValue& v, const ReadContext&) {
  read_named(target, v, charset_names, "character set");
}
std::optional<StoredValue> CharsetCodec::write(std::uint8_t value) {
  return write_named(value, charset_names);
}

void FontStyleCodec::read(TFontStyles& target, const StoredValue& v, const ReadContext&) {
  if (v.type != ValueType::Set)
    wrong_value("a set of font styles", v);
  // The styles are gathered apart from the target, so an unknown name leaves the font's styles as
  // they were. An empty set clears them, and a name given twice changes nothing.
  TFontStyles styles = 0;
  for (const std::string& element : v.elements) {
    bool known = false;
    for (const auto& [name, style] : style_names) {
      if (same_identifier(name, element)) {
        styles |= style;
        known = true;
      }
    }
    if (!known)
      throw EPropertyValue(in_quotes(element) + " is not a font style");
  }
  target = styles;
}

std::optional<StoredValue> FontStyleCodec::write(TFontStyles value) {
  StoredValue v;
  v.type = ValueType::Set;
  // Names come out in table order, whatever order they were read in: italic then bold is written
  // as fsBold, fsItalic.
  for (const auto& [name, style] : style_names) {
    if (value & style)
      v.elements.emplace_back(name);
  }
  return v;
}

void StringsCodec::read(TStrings& target, const StoredValue& v, const ReadContext&) {
  if (v.type != ValueType::List)
    wrong_value("a list of strings", v);
  // Reading replaces the lines, so the old ones must go before the new ones are added.
  target.Clear();
  for (const StoredValue& line : v.list) {
    if (!line.is_string())
      wrong_value("a string in the list", line);
    target.Add(stored_string_text(line));
  }
}

std::optional<StoredValue> StringsCodec::write(const TStrings& value) {
  StoredValue v;
  v.type = ValueType::List;
  for (const std::string& line : value.lines())
    v.list.push_back(string_value(line));
  return v;
}

void PictureDataCodec::read(TPicture& target, const StoredValue& v, const ReadContext&) {
  if (v.type != ValueType::Binary)
    wrong_value("binary data", v);
  const std::span<const std::uint8_t> data = v.binary.bytes();
  // The data starts with a byte giving the class name's length. Testing for empty data first is
  // what makes reading that byte valid.
  if (data.empty() || data.size() < 1u + data[0]) {
    throw EPropertyValue("picture data of " + std::to_string(data.size()) +
                         " bytes has no class name");
  }
  const std::string graphic_class(data.begin() + 1, data.begin() + 1 + data[0]);
  if (!same_identifier(graphic_class, "TBitmap")) {
    throw EPropertyValue("picture data holds a " + printable(graphic_class) +
                         "; only TBitmap is supported");
  }
  // For TBitmap the length byte is 7, so the size field is at 8 and the BMP file begins at 12.
  const std::size_t size_at = 1u + data[0];
  if (data.size() < size_at + 4)
    throw EPropertyValue("picture data ends before the bitmap's size");
  const std::uint32_t size = load_u32(data.data() + size_at);
  // The size must match the remaining bytes exactly, so both missing and surplus bytes are
  // refused. The check above keeps the subtraction from going below zero.
  if (size != data.size() - size_at - 4) {
    throw EPropertyValue("the bitmap's size says " + std::to_string(size) +
                         " bytes, the data holds " + std::to_string(data.size() - size_at - 4));
  }
  try {
    target.Bitmap.LoadFromBytes(data.subspan(size_at + 4));
  } catch (const EInvalidGraphic& e) {
    // Rethrown as the exception the other bad values raise, with the bitmap reader's message kept.
    throw EPropertyValue(e.what());
  }
}

std::optional<StoredValue> PictureDataCodec::write(const TPicture& value) {
  // A picture without points yields no value at all, rather than a header with an empty bitmap.
  if (!value.has_graphic())
    return std::nullopt;
  return pack(value.Bitmap.SaveToBytes());
}

StoredValue PictureDataCodec::pack(std::span<const std::uint8_t> bmp) {
  StoredValue v;
  v.type = ValueType::Binary;
  constexpr std::string_view graphic_class = "TBitmap";
  std::vector<std::uint8_t>& data = v.binary.own();
  // Sized once for name length, name, size field and file, so the pointer taken next stays valid:
  // a 100-byte BMP file makes 112 bytes.
  data.resize(1 + graphic_class.size() + 4 + bmp.size());
  std::uint8_t* at = data.data();
  *at++ = static_cast<std::uint8_t>(graphic_class.size());
  at = std::copy(graphic_class.begin(), graphic_class.end(), at);
  // store_le leaves the pointer where it is, so the file is copied four bytes further on.
  store_le(at, bmp.size(), 4);
  std::copy(bmp.begin(), bmp.end(), at + 4);
  return v;
}

void EventCodec::read(TNotifyEvent& target, const StoredValue& v, const ReadContext& context) {
  // Nil is a legal stored value and clears the handler; any other value must be a name, which the
  // read context turns into the handler.
  if (v.type == ValueType::Nil) {
    target = TNotifyEvent();
    return;
  }
  if (v.type != ValueType::Ident)
    wrong_value("a method name", v);
  target = context.method(v.text);
}

std::optional<StoredValue> EventCodec::write(const TNotifyEvent& value) {
  // The name is all that is stored of a handler, so one without a name yields no value.
  if (value.method_name().empty())
    return std::nullopt;
  return ident_value(value.method_name());
}

}  // namespace vcl
