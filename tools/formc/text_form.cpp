/*
 * Turns the text of a form into a StoredObject tree by recursive descent over the tokens of a
 * TextLexer. The object rule calls itself for nested objects and hands each property to the value
 * rules, which recurse in turn for lists and collections. The lexer's current token is the state
 * they share: a rule looks at it, copies what it needs and moves on, leaving the first token it
 * did not use. A depth is passed down and checked so that nesting stays within what the stream
 * reader takes. Mistakes leave through the lexer's fail and fail_at, which do not return.
 */
#include "text_form.h"

#include "tools/formc/decimal_float.h"
#include "tools/formc/stored_float.h"
#include "tools/formc/stored_form_types.h"
#include "tools/formc/text_lexer.h"
#include "vcl/core/bmp.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/files.h"
#include "vcl/core/identifier.h"
#include "vcl/core/property_codecs.h"
#include "vcl/core/text_encodings.h"

namespace formc {
namespace {

// Names are short strings in the stream.
constexpr std::size_t max_name_bytes = vcl::max_short_string_bytes;

// The grammar of a text form, mirroring what the stream reader accepts: whatever compiles here
// reads back.
class TextFormParser {
 public:
  TextFormParser(std::string_view text, std::string file, std::filesystem::path pictures)
      : lex_(text, std::move(file)), pictures_(std::move(pictures)) {}

  StoredObject parse() {
    // Nothing is advanced first, so the lexer has to stand on the first token as soon as it is
    // constructed.
    StoredObject root = object(0);
    if (lex_.token() != Token::End)
      lex_.fail("text after the root object's end");
    return root;
  }

 private:
  void expect(char c) {
    if (!lex_.is_symbol(c))
      lex_.fail(std::string("expected '") + c + "', found " + lex_.describe_token());
    lex_.next();
  }

  // Takes any identifier, reserved words included, so callers test for words such as `end` before
  // calling. The parameter only fills the error message.
  std::string name(const char* what) {
    if (lex_.token() != Token::Identifier)
      lex_.fail(std::string("expected ") + what + ", found " + lex_.describe_token());
    if (lex_.word().size() > max_name_bytes)
      lex_.fail("the name is longer than " + std::to_string(max_name_bytes) + " bytes");
    // The word is copied before next(), which replaces it.
    std::string result = lex_.word();
    lex_.next();
    return result;
  }

  // A depth equal to the limit is still allowed; the root object and its direct values are at
  // depth 0. The check also bounds the recursion, so a text of thousands of '(' ends in an error
  // and not in an exhausted stack.
  void check_depth(int depth, const char* what) const {
    if (depth > vcl::max_form_nesting)
      lex_.fail(std::string(what) + " nest deeper than " + std::to_string(vcl::max_form_nesting));
  }

  bool at_object() const {
    return lex_.is_word("object") || lex_.is_word("inherited") || lex_.is_word("inline");
  }

  // The flags combine as bits: 1 for `inherited`, 4 for `inline`, 2 for a child position. So
  // `inherited Button1: TButton [2]` gives 1 | 2 = 3.
  StoredObject object(int depth) {
    check_depth(depth, "objects");
    StoredObject result;
    if (lex_.is_word("inherited")) {
      result.flags |= 1;
    } else if (lex_.is_word("inline")) {
      result.flags |= 4;
    } else if (!lex_.is_word("object")) {
      lex_.fail("expected 'object', 'inherited' or 'inline', found " + lex_.describe_token());
    }
    lex_.next();
    // Kept because the name is judged only after the ':' has been seen, when the lexer has already
    // moved past it.
    const TextLexer::Position name_at = lex_.where();
    // `object A: T` and `object T` start alike; the ':' decides whether this word was the name or
    // the class.
    std::string first = name("a name or a class");
    if (lex_.is_symbol(':')) {
      // The stream reader refuses component names that are not identifiers.
      if (!vcl::is_identifier(first))
        lex_.fail_at(name_at, "the component name '" + first + "' is not an identifier");
      lex_.next();
      result.name = std::move(first);
      result.class_name = name("a class name");
    } else {
      result.class_name = std::move(first);
    }
    if (lex_.is_symbol('[')) {
      lex_.next();
      result.flags |= 2;
      result.child_position = position("the child position");
    }
    // Each turn uses up tokens or fails, and the end of the text matches no branch but the last,
    // so a missing `end` is reported and the loop cannot run on.
    while (!lex_.is_word("end")) {
      if (at_object()) {
        result.children.push_back(object(depth + 1));
      } else if (lex_.token() == Token::Identifier) {
        // The stream holds an object's properties ahead of its children, so a later property has
        // no place of its own.
        if (!result.children.empty())
          lex_.fail("a property after the nested objects");
        // Values count their depth from that of their object, so a list inside a deeply nested
        // object has fewer levels left.
        result.properties.push_back(property(depth));
      } else {
        lex_.fail("expected a property, a nested object or 'end', found " + lex_.describe_token());
      }
    }
    lex_.next();
    return result;
  }

  // `[n]` after its '[': a child position or a collection item's order.
  std::int64_t position(const char* what) {
    if (lex_.token() != Token::Integer)
      lex_.fail(std::string("expected ") + what + ", found " + lex_.describe_token());
    const std::int64_t result = lex_.integer();
    lex_.next();
    expect(']');
    return result;
  }

  StoredProperty property(int depth) {
    StoredProperty p;
    p.name = name("a property name");
    const TextLexer::Position equals_at = lex_.where();
    expect('=');
    // Read before value() moves the lexer, so it is the line where the value starts.
    const int value_line = lex_.where().line;
    p.value = value(depth);
    // The next property's name, or the end of the object, taken for the value: the value is
    // missing, right after the '='.
    const bool next_property = lex_.is_symbol('=');
    // The word must be on a later line than the '=': `P = end` on one line keeps `end` as an
    // identifier, while `Top =` followed by a line with `end` lacks its value.
    const bool structure_word = value_line > equals_at.line && p.value.type == ValueType::Ident &&
                                is_structure_word(p.value.text);
    if (p.value.type == ValueType::Ident && (next_property || structure_word)) {
      // The '=' is one byte and one column wide, so an '=' at 2:7 puts the error at 2:8.
      TextLexer::Position after_equals = equals_at;
      ++after_equals.column;
      ++after_equals.offset;
      lex_.fail_at(after_equals, "the value of " + p.name + " is missing after '='");
    }
    return p;
  }

  StoredValue value(int depth) {
    check_depth(depth, "values");
    StoredValue v;
    switch (lex_.token()) {
      case Token::Integer:
        v = vcl::integer_value(lex_.integer());
        lex_.next();
        return v;
      case Token::Float:
        v = float_value();
        lex_.next();
        return v;
      case Token::String:
        return joined_string();
      case Token::Identifier:
        return word_value();
      case Token::Symbol:
        break;
      case Token::End:
        lex_.fail("the text ends where a value should be");
    }
    if (lex_.is_symbol('['))
      return set();
    if (lex_.is_symbol('('))
      return list(depth);
    if (lex_.is_symbol('{')) {
      v.type = ValueType::Binary;
      // There is no next() here: hex_data reads the digits itself, since text such as 0aFF would
      // not pass as a number token, and must leave the lexer past the '}'.
      v.binary = lex_.hex_data();
      return v;
    }
    if (lex_.is_symbol('<'))
      return collection(depth);
    lex_.fail(lex_.describe_symbol() + " does not start a value");
  }

  // Leaves the number as the current token, so that a failure points at it; value() moves on
  // afterwards.
  StoredValue float_value() const {
    StoredValue v;
    if (lex_.float_kind() == 'c')
      return currency_value();
    v.type = lex_.float_kind() == 's'   ? ValueType::Single
             : lex_.float_kind() == 'd' ? ValueType::Date
                                        : ValueType::Extended;
    // The decimal text is converted straight to the stored type's format, so 0.1s is not first
    // rounded to a wider type.
    const DecimalConversion converted = decimal_to_binary(lex_.word(), stored_float_format(v.type));
    if (converted.status != DecimalStatus::ok)
      lex_.fail("the float " + lex_.word() + " is too large");
    v.float_bytes = stored_float_bytes(v.type, converted.value);
    return v;
  }

  // A currency is a 64-bit integer of ten-thousandths.
  StoredValue currency_value() const {
    const std::string& text = lex_.word();
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
    if (text.find_first_of("eE") != std::string::npos || decimals > 4)
      lex_.fail("a currency value has at most four decimals and no exponent");
    std::string digits = text;
    if (point != std::string::npos)
      digits.erase(point, 1);
    // Pads to four decimals: "-12.5" has one, becomes "-125" without its point and then "-125000".
    // The check above keeps 4 - decimals from wrapping below zero.
    digits.append(4 - decimals, '0');
    const bool negative = digits[0] == '-';
    std::uint64_t magnitude = 0;
    for (std::size_t i = negative ? 1 : 0; i < digits.size(); ++i) {
      const auto digit = static_cast<std::uint64_t>(digits[i] - '0');
      // The first test keeps the multiplication within 64 bits, the second applies the real limit:
      // 2^63 for a negative amount, 2^63 - 1 for a positive one.
      if (magnitude > (std::uint64_t{1} << 63) / 10 ||
          magnitude * 10 + digit > (std::uint64_t{1} << 63) - (negative ? 0 : 1)) {
        lex_.fail("the currency value " + text + " does not fit in 64 bits");
      }
      magnitude = magnitude * 10 + digit;
    }
    StoredValue v;
    v.type = ValueType::Currency;
    // Negating in unsigned arithmetic also works for 2^63, which has no positive signed
    // counterpart.
    v.integer = static_cast<std::int64_t>(negative ? ~magnitude + 1 : magnitude);
    return v;
  }

  // `ansi '...'`: single bytes of the ANSI code page, as older designers stored text;
  // `utf8 '...'`: a vaUTF8String; `wide '...'`: a vaWString even when the text is ASCII.
  StoredValue stored_string(std::string_view kind) {
    lex_.next();
    if (lex_.token() != Token::String)
      lex_.fail("expected a string after '" + std::string(kind) + "', found " +
                lex_.describe_token());
    // The code page is checked only after all parts are joined, so the start of the string is kept
    // for the error.
    const TextLexer::Position at = lex_.where();
    StoredValue v = joined_string();
    if (vcl::same_identifier(kind, "ansi")) {
      const std::optional<std::string> bytes = vcl::utf8_to_windows_1252(v.text);
      if (!bytes)
        lex_.fail_at(at,
                     "the string holds a character that the ANSI code page (Windows-1252) "
                     "has no byte for");
      // Built anew from the converted bytes: their number decides between the short and the long
      // type, and a wide type from joined_string is dropped.
      v = vcl::string_value(*bytes);
    } else {
      v.type = vcl::same_identifier(kind, "utf8") ? ValueType::UTF8String : ValueType::WString;
    }
    return v;
  }

  StoredValue joined_string() {
    std::string text = lex_.word();
    bool wide = lex_.wide();
    lex_.next();
    while (lex_.is_symbol('+')) {
      lex_.next();
      if (lex_.token() != Token::String)
        lex_.fail("expected a string after '+'");
      text += lex_.word();
      // One wide part makes the whole string wide, wherever it stands.
      wide |= lex_.wide();
      lex_.next();
    }
    // Text outside ASCII is stored as the platform stores it: UTF-16.
    StoredValue v = vcl::string_value(text);
    if (wide)
      v.type = ValueType::WString;
    return v;
  }

  // The special words are tried before the plain identifier, so none of them can be stored as an
  // identifier value.
  StoredValue word_value() {
    StoredValue v;
    if (lex_.is_word("bitmap")) {
      lex_.next();
      if (lex_.token() != Token::String)
        lex_.fail("expected the file name of the bitmap");
      // The file is read while its name is still the current token, so a failure is reported at
      // the name.
      v = picture_data(lex_.word());
      lex_.next();
      return v;
    }
    for (const std::string_view kind : {"ansi", "utf8", "wide"}) {
      if (lex_.is_word(kind))
        return stored_string(kind);
    }
    if (lex_.is_word("True")) {
      v.type = ValueType::True;
    } else if (lex_.is_word("False")) {
      v.type = ValueType::False;
    } else if (lex_.is_word("nil")) {
      v.type = ValueType::Nil;
    } else if (lex_.is_word("Null")) {
      v.type = ValueType::Null;
    } else {
      // Returns here because name() has already moved past the word; the next() below serves only
      // the constants.
      return vcl::ident_value(name("a value"));
    }
    lex_.next();
    return v;
  }

  // The graphic's class name, the BMP file's size and the BMP file, checked to be one that the
  // program reads.
  StoredValue picture_data(const std::string& file_name) const {
    if (file_name.empty())
      lex_.fail("the bitmap's file name is empty");
    std::vector<std::uint8_t> bmp;
    try {
      bmp = vcl::read_file((pictures_ / file_name).string(), vcl::max_form_stream_bytes,
                           "that a form stream holds");
      // The decoded picture is discarded; the call is there for the exception it throws on a file
      // it cannot read.
      vcl::decode_bmp(bmp);
    } catch (const vcl::Exception& e) {
      lex_.fail(e.what());
    }
    return vcl::PictureDataCodec::pack(bmp);
  }

  StoredValue set() {
    StoredValue v;
    v.type = ValueType::Set;
    lex_.next();
    while (!lex_.is_symbol(']')) {
      v.elements.push_back(name("a set element"));
      // The comma is required only when something other than ']' follows, so `[a b]` fails at b,
      // while `[a,]` passes.
      if (!lex_.is_symbol(']'))
        expect(',');
    }
    lex_.next();
    return v;
  }

  StoredValue list(int depth) {
    StoredValue v;
    v.type = ValueType::List;
    lex_.next();
    while (!lex_.is_symbol(')')) {
      if (lex_.is_word("Null"))
        lex_.fail("Null cannot be an item of a list: its type byte ends the list");
      // Items have no separator: each value ends where the next begins. An unclosed list fails
      // here when value() meets the end of the text.
      v.list.push_back(value(depth + 1));
    }
    lex_.next();
    return v;
  }

  // `< item ... end ... >`; an item may carry its order as `item [n]`.
  StoredValue collection(int depth) {
    StoredValue v;
    v.type = ValueType::Collection;
    lex_.next();
    while (!lex_.is_symbol('>')) {
      vcl::CollectionItem item;
      if (!lex_.is_word("item"))
        lex_.fail("expected 'item' or '>'");
      lex_.next();
      if (lex_.is_symbol('[')) {
        lex_.next();
        // The order is built without value(), so its depth, one below the collection, has to be
        // checked here.
        check_depth(depth + 1, "values");
        item.order.push_back(vcl::integer_value(position("the item's order")));
      }
      // A missing `end` stops in name(), which refuses the end of the text.
      while (!lex_.is_word("end"))
        item.properties.push_back(property(depth + 1));
      lex_.next();
      v.items.push_back(std::move(item));
    }
    lex_.next();
    return v;
  }

  TextLexer lex_;
  std::filesystem::path pictures_;
};

}  // namespace

// Each call builds its own parser, so nothing carries over between forms. The file name is used
// for messages only, and relative bitmap names are resolved against the picture folder.
vcl::StoredObject parse_text_form(std::string_view text, const std::string& file_name,
                                  const std::filesystem::path& picture_folder) {
  return TextFormParser(text, file_name, picture_folder).parse();
}

}  // namespace formc
