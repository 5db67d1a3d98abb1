#include "text_form.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "vcl/core/bmp.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/extended_float.h"
#include "vcl/core/files.h"
#include "vcl/core/identifier.h"
#include "vcl/core/property_codecs.h"
#include "vcl/core/utf.h"

namespace formc {
namespace {

using vcl::StoredObject;
using vcl::StoredProperty;
using vcl::StoredValue;
using vcl::ValueType;

enum class Token { End, Identifier, Integer, Float, String, Symbol };

class TextFormParser {
 public:
  TextFormParser(std::string_view text, std::string file, std::filesystem::path pictures)
      : text_(text), file_(std::move(file)), pictures_(std::move(pictures)) {
    next();
  }

  StoredObject parse() {
    StoredObject root = object();
    if (token_ != Token::End)
      fail("text after the root object's end");
    return root;
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw TextFormError(file_ + ":" + std::to_string(token_line_) + ":" +
                        std::to_string(token_column_) + ": " + what);
  }

  // --- tokens -----------------------------------------------------------------------------

  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  void advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      column_ = 1;
    } else {
      ++column_;
    }
    ++pos_;
  }

  void next() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(peek())))
      advance();
    token_line_ = line_;
    token_column_ = column_;
    word_.clear();
    if (pos_ >= text_.size()) {
      token_ = Token::End;
      return;
    }
    const char c = peek();
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      while (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_' || peek() == '.') {
        word_ += peek();
        advance();
      }
      token_ = Token::Identifier;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' ||
               (c == '-' &&
                (std::isdigit(static_cast<unsigned char>(peek(1))) || peek(1) == '$'))) {
      number();
    } else if (c == '\'' || c == '#') {
      string();
    } else {
      word_ = c;
      advance();
      token_ = Token::Symbol;
    }
  }

  void number() {
    std::string digits;
    if (peek() == '-') {
      digits += '-';
      advance();
    }
    if (peek() == '$') {
      advance();
      while (std::isxdigit(static_cast<unsigned char>(peek()))) {
        word_ += peek();
        advance();
      }
      if (word_.empty())
        fail("'$' without hexadecimal digits");
      integer_ = static_cast<std::int64_t>(std::strtoull(word_.c_str(), nullptr, 16));
      if (digits == "-")
        integer_ = -integer_;
      token_ = Token::Integer;
      return;
    }
    bool is_float = false;
    while (std::isdigit(static_cast<unsigned char>(peek())) || peek() == '.' || peek() == 'e' ||
           peek() == 'E' ||
           ((peek() == '+' || peek() == '-') && (digits.back() == 'e' || digits.back() == 'E'))) {
      is_float |= !std::isdigit(static_cast<unsigned char>(peek()));
      digits += peek();
      advance();
    }
    char* end = nullptr;
    if (is_float) {
      real_ = std::strtod(digits.c_str(), &end);
      token_ = Token::Float;
    } else {
      errno = 0;
      integer_ = std::strtoll(digits.c_str(), &end, 10);
      if (errno == ERANGE)
        fail("integer " + digits + " does not fit in 64 bits");
      token_ = Token::Integer;
    }
    if (end != digits.c_str() + digits.size())
      fail("malformed number " + digits);
  }

  // 'quoted' pieces with '' for a quote, and #nnn characters, written next to each other.
  void string() {
    wide_ = false;
    while (peek() == '\'' || peek() == '#') {
      if (peek() == '\'') {
        advance();
        for (;;) {
          if (pos_ >= text_.size() || peek() == '\n')
            fail("the string is not closed on its line");
          if (peek() == '\'') {
            advance();
            if (peek() != '\'')
              break;
          }
          word_ += peek();
          advance();
        }
      } else {
        advance();
        std::string code;
        while (std::isdigit(static_cast<unsigned char>(peek()))) {
          code += peek();
          advance();
        }
        if (code.empty() || code.size() > 7)
          fail("'#' must be followed by a character code");
        const unsigned long value = std::stoul(code);
        if (value > 0x10FFFF)
          fail("character code " + code + " is not a character");
        if (value > 127)
          wide_ = true;
        vcl::append_utf8(word_, static_cast<char32_t>(value));
      }
    }
    token_ = Token::String;
  }

  bool is_symbol(char c) const { return token_ == Token::Symbol && word_[0] == c; }
  bool is_word(std::string_view w) const {
    return token_ == Token::Identifier && vcl::same_identifier(word_, w);
  }
  void expect(char c) {
    if (!is_symbol(c))
      fail(std::string("expected '") + c + "'");
    next();
  }
  std::string identifier(const char* what) {
    if (token_ != Token::Identifier)
      fail(std::string("expected ") + what);
    std::string name = word_;
    next();
    return name;
  }

  // --- grammar ----------------------------------------------------------------------------

  StoredObject object() {
    StoredObject result;
    if (is_word("inherited")) {
      result.flags |= 1;
    } else if (is_word("inline")) {
      result.flags |= 4;
    } else if (!is_word("object")) {
      fail("expected 'object', 'inherited' or 'inline'");
    }
    next();
    std::string first = identifier("a name or a class");
    if (is_symbol(':')) {
      next();
      result.name = std::move(first);
      result.class_name = identifier("a class name");
    } else {
      result.class_name = std::move(first);
    }
    if (is_symbol('[')) {
      next();
      if (token_ != Token::Integer)
        fail("expected the child position");
      result.flags |= 2;
      result.child_position = integer_;
      next();
      expect(']');
    }
    while (!is_word("end")) {
      if (is_word("object") || is_word("inherited") || is_word("inline")) {
        result.children.push_back(object());
      } else if (token_ == Token::Identifier) {
        if (!result.children.empty())
          fail("a property after the nested objects");
        result.properties.push_back(property());
      } else {
        fail("expected a property, a nested object or 'end'");
      }
    }
    next();
    return result;
  }

  StoredProperty property() {
    StoredProperty p;
    p.name = identifier("a property name");
    expect('=');
    p.value = value();
    return p;
  }

  StoredValue value() {
    StoredValue v;
    switch (token_) {
      case Token::Integer:
        v = vcl::integer_value(integer_);
        next();
        return v;
      case Token::Float:
        v.type = ValueType::Extended;
        v.real = real_;
        v.extended = vcl::double_to_extended(real_);
        next();
        return v;
      case Token::String:
        return joined_string();
      case Token::Identifier:
        return word_value();
      case Token::Symbol:
        break;
      case Token::End:
        fail("the text ends where a value should be");
    }
    if (is_symbol('['))
      return set();
    if (is_symbol('('))
      return list();
    if (is_symbol('{'))
      return binary();
    if (is_symbol('<'))
      return collection();
    fail("'" + word_ + "' does not start a value");
  }

  StoredValue joined_string() {
    std::string text = word_;
    bool wide = wide_;
    next();
    while (is_symbol('+')) {
      next();
      if (token_ != Token::String)
        fail("expected a string after '+'");
      text += word_;
      wide |= wide_;
      next();
    }
    StoredValue v = vcl::string_value(text);
    if (wide)
      v.type = ValueType::WString;
    return v;
  }

  StoredValue word_value() {
    StoredValue v;
    if (is_word("bitmap")) {
      next();
      if (token_ != Token::String)
        fail("expected the file name of the bitmap");
      v = picture_data(word_);
      next();
      return v;
    }
    if (is_word("True")) {
      v.type = ValueType::True;
    } else if (is_word("False")) {
      v.type = ValueType::False;
    } else if (is_word("nil")) {
      v.type = ValueType::Nil;
    } else if (is_word("Null")) {
      v.type = ValueType::Null;
    } else {
      v = vcl::ident_value(word_);
    }
    next();
    return v;
  }

  // The graphic's class name, the BMP file's size and the BMP file, checked to be one that the
  // program reads.
  StoredValue picture_data(const std::string& name) {
    std::vector<std::uint8_t> bmp;
    try {
      bmp = vcl::read_file((pictures_ / name).string());
      vcl::decode_bmp(bmp);
    } catch (const vcl::Exception& e) {
      fail(e.what());
    }
    return vcl::PictureDataCodec::pack(bmp);
  }

  StoredValue set() {
    StoredValue v;
    v.type = ValueType::Set;
    next();
    while (!is_symbol(']')) {
      v.elements.push_back(identifier("a set element"));
      if (!is_symbol(']'))
        expect(',');
    }
    next();
    return v;
  }

  StoredValue list() {
    StoredValue v;
    v.type = ValueType::List;
    next();
    while (!is_symbol(')'))
      v.list.push_back(value());
    next();
    return v;
  }

  StoredValue binary() {
    StoredValue v;
    v.type = ValueType::Binary;
    std::optional<int> high;
    // Read straight from the text: hex digits are not tokens of their own.
    while (pos_ < text_.size() && peek() != '}') {
      const char c = peek();
      if (std::isxdigit(static_cast<unsigned char>(c))) {
        const int digit =
            std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high) {
          v.binary.own().push_back(static_cast<std::uint8_t>(*high * 16 + digit));
          high.reset();
        } else {
          high = digit;
        }
      } else if (!std::isspace(static_cast<unsigned char>(c))) {
        token_line_ = line_;
        token_column_ = column_;
        fail(std::string("'") + c + "' is not a hexadecimal digit");
      }
      advance();
    }
    if (pos_ >= text_.size())
      fail("binary data is not closed with '}'");
    if (high)
      fail("binary data has an odd number of hexadecimal digits");
    advance();
    next();
    return v;
  }

  StoredValue collection() {
    StoredValue v;
    v.type = ValueType::Collection;
    next();
    while (!is_symbol('>')) {
      vcl::CollectionItem item;
      if (!is_word("item"))
        fail("expected 'item' or '>'");
      next();
      while (!is_word("end"))
        item.properties.push_back(property());
      next();
      v.items.push_back(std::move(item));
    }
    next();
    return v;
  }

  std::string_view text_;
  std::string file_;
  std::filesystem::path pictures_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;

  Token token_ = Token::End;
  int token_line_ = 1;
  int token_column_ = 1;
  std::string word_;
  bool wide_ = false;
  std::int64_t integer_ = 0;
  double real_ = 0;
};

}  // namespace

vcl::StoredObject parse_text_form(std::string_view text, const std::string& file_name,
                                  const std::filesystem::path& picture_folder) {
  return TextFormParser(text, file_name, picture_folder).parse();
}

}  // namespace formc
