/*
 * Splits a text form into tokens, one at a time, and keeps a line and column for messages. The
 * constructor checks the whole text as UTF-8 and then loads the first token, so the scanning code
 * can count on every character decoding. Each next() skips white space, notes the token's start in
 * token_at_ and moves here_ to its end, leaving numbers and strings to methods of their own.
 * Binary data goes another way: hex_data() must be called while '{' is the current token, and
 * reads raw characters from here_.
 */
#include "text_lexer.h"

#include <algorithm>
#include <cstdio>

#include "tools/formc/text_form.h"
#include "vcl/core/identifier.h"
#include "vcl/core/text_encodings.h"

namespace formc {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

bool is_digit(char32_t c) {
  return c >= '0' && c <= '9';
}
bool is_hex_digit(char32_t c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hex_value(char32_t c) {
  // Needs a character that is_hex_digit accepts. OR-ing 0x20 folds upper case to lower: 'B' is
  // 0x42, becomes 0x62, and 0x62 - 0x61 + 10 gives 11.
  return is_digit(c) ? static_cast<int>(c - '0') : static_cast<int>((c | 0x20) - 'a' + 10);
}
bool is_space(char32_t c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A character for a message: itself when printable, else its code.
std::string describe(char32_t c) {
  if (c == 0)
    return "a NUL byte";
  if (c >= 0x20 && c != 0x7F && (c < 0x80 || c > 0x9F)) {
    std::string text = "'";
    vcl::append_utf8(text, c);
    return text + "'";
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  return std::string("character ") + code;
}

// The ASCII word around `at` is a structure word.
bool in_structure_word(std::string_view text, std::size_t at) {
  const auto letter = [&](std::size_t i) {
    const char c = text[i];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  // Widens in both directions because hex_data() may stop inside a word: in `end` the 'e' passes
  // as a hex digit and the stop comes at the 'n', yet the word found is still `end`.
  std::size_t start = at;
  std::size_t end = at;
  while (start > 0 && letter(start - 1))
    --start;
  while (end < text.size() && letter(end))
    ++end;
  return is_structure_word(text.substr(start, end - start));
}

// Moves `at` past the character `c` of `length` bytes. CR, LF and CR LF each end a line.
void step(TextLexer::Position& at, std::string_view text, char32_t c, std::size_t length) {
  // For CR LF the CR has already moved to the next line at column 1, so the LF changes only the
  // offset. Without this test a CR LF would count as two lines.
  const bool lf_after_cr = c == '\n' && at.offset > 0 && text[at.offset - 1] == '\r';
  if (c == '\r' || (c == '\n' && !lf_after_cr)) {
    ++at.line;
    at.column = 1;
  } else if (!lf_after_cr) {
    ++at.column;
  }
  at.offset += length;
}

}  // namespace

bool is_structure_word(std::string_view word) {
  for (const std::string_view structure : {"end", "object", "inherited", "inline", "item"}) {
    if (vcl::same_identifier(word, structure))
      return true;
  }
  return false;
}

TextLexer::TextLexer(std::string_view text, std::string file)
    : text_(text), file_(std::move(file)) {
  if (text_.starts_with(byte_order_mark))
    here_.offset = byte_order_mark.size();
  // Must come before next(): the scanning loops advance by the decoded length, and a length of 0
  // would leave them standing still.
  check_utf8();
  next();
}

void TextLexer::fail(const std::string& what) const {
  fail_at(token_at_, what);
}

void TextLexer::fail_at(const Position& where, const std::string& what) const {
  throw TextFormError(file_ + ":" + std::to_string(where.line) + ":" +
                      std::to_string(where.column) + ": " + what);
}

void TextLexer::check_utf8() const {
  Position at = here_;
  while (at.offset < text_.size()) {
    const vcl::Utf8Char c = vcl::decode_utf8(text_, at.offset);
    if (c.length == 0) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text_[at.offset]));
      fail_at(at, std::string("the text is not UTF-8: byte ") + byte +
                      " does not start or continue a character");
    }
    step(at, text_, c.code_point, c.length);
  }
}

char32_t TextLexer::peek_char(std::size_t* length) const {
  vcl::Utf8Char c{0, 0};
  if (here_.offset < text_.size())
    c = vcl::decode_utf8(text_, here_.offset);
  if (length)
    *length = c.length;
  return c.code_point;
}

char TextLexer::peek(std::size_t ahead) const {
  return here_.offset + ahead < text_.size() ? text_[here_.offset + ahead] : '\0';
}

void TextLexer::advance() {
  std::size_t length;
  const char32_t c = peek_char(&length);
  step(here_, text_, c, length);
}

bool TextLexer::at_name_char() const {
  const char32_t c = peek_char();
  return here_.offset < text_.size() && (vcl::is_name_letter(c) || is_digit(c) || c == '.');
}

std::string TextLexer::describe_symbol() const {
  return describe(symbol_);
}

std::string TextLexer::describe_token() const {
  switch (token_) {
    case Token::End:
      return "the end of the text";
    case Token::Identifier:
      return "'" + word_ + "'";
    case Token::Integer:
    case Token::Float:
      // here_ still stands at the number's end, as next() skips white space only before a token,
      // so this slice is the number as written, with its sign, '$' and type letter.
      return "the number " +
             std::string(text_.substr(token_at_.offset, here_.offset - token_at_.offset));
    case Token::String:
      return "a string";
    case Token::Symbol:
      break;
  }
  return describe(symbol_);
}

bool TextLexer::is_word(std::string_view w) const {
  return token_ == Token::Identifier && vcl::same_identifier(word_, w);
}

void TextLexer::next() {
  while (here_.offset < text_.size() && is_space(peek_char()))
    advance();
  token_at_ = here_;
  word_.clear();
  wide_ = false;
  float_kind_ = 0;
  if (here_.offset >= text_.size()) {
    token_ = Token::End;
    return;
  }
  const char32_t c = peek_char();
  if (vcl::is_name_letter(c)) {
    while (at_name_char()) {
      const std::size_t start = here_.offset;
      advance();
      word_.append(text_.substr(start, here_.offset - start));
    }
    token_ = Token::Identifier;
  } else if (is_digit(c) || c == '$' ||
             (c == '-' && (is_digit(static_cast<unsigned char>(peek(1))) || peek(1) == '$'))) {
    // A '-' gets here only with a digit or '$' right after it; otherwise it becomes a symbol.
    // number() relies on this for a decimal to have at least one digit.
    number();
  } else if (c == '\'' || c == '#') {
    string();
  } else {
    vcl::append_utf8(word_, c);
    symbol_ = c;
    advance();
    token_ = Token::Symbol;
  }
}

// Integers: decimal within the signed 64-bit range, or `$` hexadecimal up to 64 bits, read as
// the two's complement pattern. Floats: a '.' or an exponent, and an optional type letter.
void TextLexer::number() {
  const std::size_t start = here_.offset;
  const bool negative = peek() == '-';
  if (negative)
    advance();
  const bool hex = peek() == '$';
  if (hex)
    advance();
  const std::size_t digits_start = here_.offset;
  while (hex ? is_hex_digit(peek_char()) : is_digit(peek_char()))
    advance();
  const std::size_t digits_end = here_.offset;
  if (hex && digits_end == digits_start)
    fail("'$' without hexadecimal digits");
  bool is_float = false;
  if (!hex) {
    // A '.' counts only with a digit after it. In "12." it stays unread, and as at_name_char()
    // accepts '.', the number is then refused as malformed.
    if (peek() == '.' && is_digit(static_cast<unsigned char>(peek(1)))) {
      is_float = true;
      advance();
      while (is_digit(peek_char()))
        advance();
    }
    const bool signed_exponent = peek(1) == '+' || peek(1) == '-';
    if ((peek() == 'e' || peek() == 'E') &&
        is_digit(static_cast<unsigned char>(peek(signed_exponent ? 2 : 1)))) {
      is_float = true;
      advance();
      if (signed_exponent)
        advance();
      while (is_digit(peek_char()))
        advance();
    }
    // Copied before the type letter is read: 1.5s leaves "1.5" in word_ and 's' in float_kind_.
    // The letter counts only when the word ends there, so 1st is refused instead of being read as
    // a single.
    word_ = text_.substr(start, here_.offset - start);
    const char kind = static_cast<char>(peek() | 0x20);
    const auto after = static_cast<unsigned char>(peek(1));
    if ((kind == 's' || kind == 'd' || kind == 'c') && !vcl::is_name_letter(after) &&
        !is_digit(after)) {
      is_float = true;
      float_kind_ = kind;
      advance();
    }
  }
  if (at_name_char()) {
    std::size_t length;
    peek_char(&length);
    fail("malformed number " + std::string(text_.substr(start, here_.offset + length - start)));
  }
  if (is_float) {
    token_ = Token::Float;
    return;
  }
  std::uint64_t value = 0;
  bool overflow = false;
  const std::uint64_t base = hex ? 16 : 10;
  for (std::size_t i = digits_start; i < digits_end; ++i) {
    const auto digit = static_cast<std::uint64_t>(hex_value(static_cast<unsigned char>(text_[i])));
    // Tests before multiplying, as unsigned arithmetic wraps silently: value * base + digit fits
    // exactly when value is at most (UINT64_MAX - digit) / base, rounded down.
    overflow |= value > (UINT64_MAX - digit) / base;
    value = value * base + digit;
  }
  // A negative number may reach 2^63, one more than a positive decimal, so -9223372036854775808 is
  // accepted. Hexadecimal without a sign may fill all 64 bits: $FFFFFFFFFFFFFFFF is stored as -1.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : hex ? UINT64_MAX : INT64_MAX;
  if (overflow || value > limit)
    fail("integer " + std::string(text_.substr(start, here_.offset - start)) +
         " does not fit in 64 bits");
  integer_ = static_cast<std::int64_t>(negative ? ~value + 1 : value);
  token_ = Token::Integer;
}

// 'quoted' pieces with '' for a quote, and #nnn characters, written next to each other. A
// #nnn code is a UTF-16 unit, as the platform writes them: a surrogate pair makes one
// character, a lone half is refused.
void TextLexer::string() {
  char32_t pending_high = 0;
  Position high_at;
  while (peek() == '\'' || peek() == '#') {
    const Position piece_at = here_;
    if (peek() == '\'') {
      if (pending_high != 0)
        fail_at(high_at,
                "character code " + std::to_string(pending_high) + " is half of a surrogate pair");
      advance();
      for (;;) {
        if (here_.offset >= text_.size() || peek() == '\n' || peek() == '\r')
          fail("the string is not closed on its line");
        // A quote followed by another stands for one quote character: the first is skipped here
        // and the second is appended below, so 'it''s' gives it's. A quote followed by anything
        // else closes the piece.
        if (peek() == '\'') {
          advance();
          if (peek() != '\'')
            break;
        }
        const char32_t c = peek_char();
        wide_ |= c > 0x7F;
        vcl::append_utf8(word_, c);
        advance();
      }
    } else {
      char_code(pending_high, piece_at);
      if (pending_high != 0)
        high_at = piece_at;
    }
  }
  if (pending_high != 0)
    fail_at(high_at,
            "character code " + std::to_string(pending_high) + " is half of a surrogate pair");
  token_ = Token::String;
}

void TextLexer::char_code(char32_t& pending_high, const Position& at) {
  advance();
  std::string code;
  // Stops at eight digits, which is enough to refuse more than seven, and std::stoul never sees a
  // value it cannot hold.
  while (is_digit(peek_char()) && code.size() < 8) {
    code += peek();
    advance();
  }
  if (code.empty() || code.size() > 7)
    fail_at(at, "'#' must be followed by a decimal character code");
  const unsigned long value = std::stoul(code);
  if (value > 0x10FFFF)
    fail_at(at, "character code " + code + " is not a character");
  const auto c = static_cast<char32_t>(value);
  const bool high = c >= 0xD800 && c <= 0xDBFF;
  const bool low = c >= 0xDC00 && c <= 0xDFFF;
  if (pending_high != 0) {
    if (!low)
      fail_at(at,
              "character code " + std::to_string(pending_high) + " is half of a surrogate pair");
    // For #55357#56832 the halves are 0xD83D and 0xDE00: 0x10000 + (0x3D << 10) + 0x200 gives the
    // one character 0x1F600.
    vcl::append_utf8(word_, 0x10000 + ((pending_high - 0xD800) << 10) + (c - 0xDC00));
    pending_high = 0;
  } else if (high) {
    pending_high = c;
  } else if (low) {
    fail_at(at, "character code " + code + " is half of a surrogate pair");
  } else {
    vcl::append_utf8(word_, c);
  }
  wide_ |= c > 0x7F;
}

std::vector<std::uint8_t> TextLexer::hex_data() {
  std::vector<std::uint8_t> bytes;
  // The first digit of an unfinished byte, or -1. It survives white space, so the two digits of a
  // byte may stand on different lines.
  int high = -1;
  for (;; advance()) {
    if (here_.offset >= text_.size())
      fail("binary data is not closed with '}'");
    const char32_t c = peek_char();
    if (c == '}')
      break;
    if (is_hex_digit(c)) {
      if (high >= 0) {
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + hex_value(c)));
        high = -1;
      } else {
        high = hex_value(c);
      }
    } else if (!is_space(c)) {
      // A word that ends an object, or no '}' anywhere after: the data was left open.
      if (in_structure_word(text_, here_.offset) ||
          text_.find('}', here_.offset) == std::string_view::npos)
        fail("binary data is not closed with '}'");
      // Points at the offending character, whereas the "not closed" failures point at the '{',
      // which is still the current token.
      fail_at(here_, describe(c) + " is not a hexadecimal digit");
    }
  }
  if (high >= 0)
    fail("binary data has an odd number of hexadecimal digits");
  // Goes past the '}' and on to the following token, so the caller finds the lexer in the same
  // state as after next().
  advance();
  next();
  return bytes;
}

}  // namespace formc
