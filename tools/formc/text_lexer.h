#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formc {

// A word that opens or ends an object or a collection item.
bool is_structure_word(std::string_view word);

enum class Token { End, Identifier, Integer, Float, String, Symbol };

// The tokens of a text form. The text is UTF-8, with or without a byte-order mark; bytes that
// are not UTF-8 are refused where they stand. Columns count characters, not bytes; CR, LF and
// CR LF each end a line.
class TextLexer {
 public:
  TextLexer(std::string_view text, std::string file);

  void next();

  Token token() const { return token_; }
  // An identifier, a symbol's character, a string's text (UTF-8) or a float's digits.
  const std::string& word() const { return word_; }
  // A string holds text outside ASCII.
  bool wide() const { return wide_; }
  std::int64_t integer() const { return integer_; }
  // A float's type letter: 's' single, 'd' date, 'c' currency, or 0 for extended.
  char float_kind() const { return float_kind_; }

  bool is_symbol(char c) const {
    return token_ == Token::Symbol && word_.size() == 1 && word_[0] == c;
  }
  bool is_word(std::string_view w) const;
  // A symbol for a message: quoted when printable, else its character code.
  std::string describe_symbol() const;
  // The current token for a message: "'end'", "the number 12", "a string", "a NUL byte"...
  std::string describe_token() const;

  // The bytes of `{ hex }` binary data, read straight from the text after the '{' token, up to
  // and past the closing '}'; hex digits are not tokens of their own.
  std::vector<std::uint8_t> hex_data();

  struct Position {
    std::size_t offset = 0;
    int line = 1;
    int column = 1;
  };
  Position where() const { return token_at_; }

  // Raise TextFormError at the current token, or at an earlier one.
  [[noreturn]] void fail(const std::string& what) const;
  [[noreturn]] void fail_at(const Position& where, const std::string& what) const;

 private:
  void check_utf8() const;
  char32_t peek_char(std::size_t* length = nullptr) const;
  char peek(std::size_t ahead = 0) const;
  void advance();
  bool at_name_char() const;

  void number();
  void string();
  void char_code(char32_t& pending_high, const Position& at);

  std::string_view text_;
  std::string file_;
  Position here_;
  Position token_at_;

  Token token_ = Token::End;
  std::string word_;
  bool wide_ = false;
  std::int64_t integer_ = 0;
  char float_kind_ = 0;
  char32_t symbol_ = 0;
};

}  // namespace formc
