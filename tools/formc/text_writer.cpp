/*
 * Turns a stored form into its text by walking the object tree once, depth first, and appending
 * finished lines to one buffer. An object writes its head, then its properties, then its children;
 * a value either fits on one line or spreads over indented ones, and a collection hands its items
 * back to the property writer. An integer or string whose text would compile to another stored
 * type raises TextWriteError instead of being written. The current offset and place are shared by
 * the whole walk and must be updated before the checks they describe, because the error message is
 * built from them.
 */
#include "text_writer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "tools/formc/decimal_float.h"
#include "tools/formc/stored_float.h"
#include "tools/formc/stored_form_types.h"
#include "tools/formc/text_lexer.h"
#include "vcl/core/identifier.h"
#include "vcl/core/printable.h"
#include "vcl/core/text_encodings.h"

namespace formc {
namespace {

// The designer's widths: string pieces of up to 64 characters, binary lines of 32 bytes.
constexpr std::size_t string_piece_width = 64;
constexpr std::size_t binary_line_bytes = 32;

bool is_one_of(std::string_view word, std::initializer_list<std::string_view> words) {
  for (const std::string_view w : words) {
    if (vcl::same_identifier(word, w))
      return true;
  }
  return false;
}

// The code is written in decimal, so a line feed becomes #10.
void append_code(std::string& piece, char32_t unit) {
  piece += '#';
  piece += std::to_string(static_cast<unsigned>(unit));
}

// A writer serves for one form only: write may move the buffer out, and nothing resets the state
// for a second call.
class TextWriter {
 public:
  std::string write(const StoredObject& root) {
    object(root, 0);
    // String contents are already reduced to ASCII by string_pieces, so a byte of 0x80 or above
    // can only have come from a name.
    for (const char c : out_) {
      if (static_cast<unsigned char>(c) >= 0x80)
        return "\xEF\xBB\xBF" + out_;
    }
    return std::move(out_);
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw TextWriteError(place_.failure(offset_, what));
  }

  void line(std::size_t indent, const std::string& text) {
    out_.append(indent, ' ');
    out_ += text;
    out_ += '\n';
  }

  // A name as the text writes it; `reserved` are the words that would read back as something
  // else in its place.
  std::string name(const std::string& text, const char* what,
                   std::initializer_list<std::string_view> reserved = {}) const {
    // The reserved words depend on where the name stands, so each caller passes its own; with none
    // given, only the identifier check applies.
    if (!vcl::is_dotted_identifier(text) || is_one_of(text, reserved))
      fail(std::string("the ") + what + " " + vcl::in_quotes(text, '\'') +
           " is not a name the text form can hold");
    return text;
  }

  void object(const StoredObject& o, std::size_t indent) {
    offset_ = o.offset;
    // The new place starts with no property, so a failure in a child's head is not blamed on a
    // property of its parent. The outer place is put back at the end for the siblings that follow.
    const vcl::StreamPlace outer = std::exchange(place_, {o.name, o.class_name, {}});
    // Bit 2 only says that a position is stored and combines with any kind. Flags 3 give kind 1
    // and are written as "inherited" with a position, while 5 leaves 1 and 4 set together and is
    // refused.
    const int kind = o.flags & ~2;
    if (kind != 0 && kind != 1 && kind != 4)
      fail("the flags " + std::to_string(o.flags) + " have no text form");
    // An empty flags byte is accepted when the class name has at least vcl::object_flags_marker
    // bytes, and refused only for shorter names.
    if (o.empty_flags_byte && o.class_name.size() < vcl::object_flags_marker)
      fail("a flags byte that sets no flag has no text form");
    std::string head = kind == 1 ? "inherited " : kind == 4 ? "inline " : "object ";
    if (!o.name.empty())
      head += name(o.name, "object name") + ": ";
    head += name(o.class_name, "class name");
    if (o.flags & 2) {
      // The position is the value after the flags byte.
      offset_ = o.offset + 1;
      head += " [" + position(vcl::stored_child_position(o), "child position") + "]";
    }
    line(indent, head);
    // These words would end this object or open a child if a property line began with one of them.
    properties(o.properties, indent + 2, {"object", "inherited", "inline", "end"});
    for (const StoredObject& child : o.children)
      object(child, indent + 2);
    line(indent, "end");
    place_ = outer;
  }

  // `reserved`: the words that end or open something where the properties stand.
  void properties(const std::vector<StoredProperty>& list, std::size_t indent,
                  std::initializer_list<std::string_view> reserved) {
    for (const StoredProperty& p : list) {
      offset_ = p.offset;
      // Properties nest through collections, so the outer property's name is kept and restored
      // once the inner value is written.
      const std::string outer = std::exchange(place_.property, p.name);
      // The name is checked while offset_ still points at the property; value then moves offset_
      // to the value itself, so each failure reports its own position.
      value(name(p.name, "property name", reserved) + " =", p.value, indent);
      place_.property = outer;
    }
  }

  // Writes `v` after `head` (a property's "Name =", or nothing for a list item), on the line
  // at `indent`; what spreads over lines continues two spaces further in.
  void value(const std::string& head, const StoredValue& v, std::size_t indent) {
    offset_ = v.offset.at;
    // The lead carries its own trailing space, which lets a list item with no head start directly
    // at the indent. Strings take the bare head instead, since a marker may have to go in between.
    const std::string lead = head.empty() ? "" : head + " ";
    switch (v.type) {
      case ValueType::List:
        if (v.list.empty())
          return line(indent, lead + "()");
        line(indent, lead + "(");
        for (const StoredValue& item : v.list)
          value("", item, indent + 2);
        return close(')');
      case ValueType::Binary:
        return binary(lead, v, indent);
      case ValueType::Collection:
        return collection(lead, v, indent);
      case ValueType::String:
      case ValueType::LString:
      case ValueType::WString:
      case ValueType::UTF8String:
        return string(head, v, indent);
      default:
        return line(indent, lead + scalar(v));
    }
  }

  // The closing bracket goes right after the last line, as the designer writes it.
  void close(char bracket) {
    // Overwrites the final line feed, so the buffer must end in one; callers have written at least
    // one line by then. A list ending in "  1" becomes "  1)", and nested lists stack their
    // brackets on the same line.
    out_.back() = bracket;
    out_ += '\n';
  }

  std::string scalar(const StoredValue& v) const {
    switch (v.type) {
      case ValueType::Null:
        return "Null";
      case ValueType::False:
        return "False";
      case ValueType::True:
        return "True";
      case ValueType::Nil:
        return "nil";
      case ValueType::Int8:
      case ValueType::Int16:
      case ValueType::Int32:
      case ValueType::Int64:
      case ValueType::QWord:
        return integer(v, "integer");
      case ValueType::Currency:
        return currency(v.integer);
      case ValueType::Extended:
        return stored_float(v);
      case ValueType::Single:
        return stored_float(v) + "s";
      case ValueType::Date:
        return stored_float(v) + "d";
      case ValueType::Double:
        fail(
            "a vaDouble has no text form: the text's floats are extended, single, date and "
            "currency values");
      case ValueType::Ident:
        // Written bare, these would be taken for the constants above, for the markers that
        // string() puts before a literal, or for other special words of a value.
        return name(v.text, "identifier",
                    {"True", "False", "nil", "Null", "bitmap", "ansi", "utf8", "wide"});
      case ValueType::Set: {
        std::string text = "[";
        // A size of 1 means that only the bracket is there, so the first element gets no comma; an
        // empty set gives "[]".
        for (const std::string& element : v.elements)
          text += (text.size() > 1 ? ", " : "") + name(element, "set element");
        return text + "]";
      }
      default:
        fail(std::string("a value of type ") + vcl::value_type_name(v.type) + " has no text form");
    }
  }

  std::string stored_float(const StoredValue& v) const {
    const std::optional<BinaryFloat> exact = stored_float_value(v.type, v.float_bytes);
    if (!exact)
      fail("an infinite, not-a-number or unnormal float has no text form");
    return binary_to_decimal(*exact, stored_float_format(v.type));
  }

  // The text compiles every integer to the smallest type that holds it.
  std::string integer(const StoredValue& v, const char* what) const {
    // The signed field holds the unsigned value's bits, so anything from 2^63 up appears negative
    // here. The cast back shows the real number in the message.
    if (v.type == ValueType::QWord && v.integer < 0)
      fail("the unsigned integer " + std::to_string(static_cast<std::uint64_t>(v.integer)) +
           " does not fit the text form's 64-bit signed integers");
    // A number stored wider than it needs is refused: 5 held as a vaInt32 would come back from the
    // text as a smaller type.
    const ValueType compiled = vcl::integer_value(v.integer).type;
    if (v.type != compiled)
      fail(std::string("the ") + what + " " + std::to_string(v.integer) + " is stored as " +
           vcl::value_type_name(v.type) + ", and its text would compile to " +
           vcl::value_type_name(compiled));
    return std::to_string(v.integer);
  }

  std::string position(const StoredValue& v, const char* what) const { return integer(v, what); }

  static std::string currency(std::int64_t ten_thousandths) {
    const bool negative = ten_thousandths < 0;
    // Negating in unsigned arithmetic also handles the lowest 64-bit value, whose magnitude no
    // signed 64-bit integer can hold.
    const std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(ten_thousandths) + 1
                                             : static_cast<std::uint64_t>(ten_thousandths);
    std::string decimals = std::to_string(magnitude % 10000);
    // Padding to four digits keeps the place value, and the trimming below leaves at least one
    // digit. So 50 becomes "0050" and gives 0.005c, -12500 gives -1.25c, and 10000 gives 1.0c.
    decimals.insert(0, 4 - decimals.size(), '0');
    while (decimals.size() > 1 && decimals.back() == '0')
      decimals.pop_back();
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 10000);
    text += '.';
    text += decimals;
    text += 'c';
    return text;
  }

  // The text compiles a string of ASCII to a vaString, or a vaLString past 255 bytes, and
  // one with text outside ASCII to a vaWString; any other stored kind is marked: `ansi` for
  // single bytes outside ASCII, read as the ANSI code page reads them (older designers'
  // captions), `utf8` for a vaUTF8String, `wide` for a vaWString of ASCII.
  void string(const std::string& head, const StoredValue& v, std::size_t indent) {
    // An empty string counts as ASCII, so an empty vaWString is still marked `wide`.
    const bool ascii =
        std::all_of(v.text.begin(), v.text.end(), [](char c) { return (c & 0x80) == 0; });
    std::string marker;
    std::string text = v.text;
    switch (v.type) {
      case ValueType::String:
      case ValueType::LString:
        // The length compared is that of the stored bytes, before any conversion to UTF-8 makes
        // the text longer.
        if ((v.type == ValueType::String) != (v.text.size() <= vcl::max_short_string_bytes))
          fail("a vaLString of " + std::to_string(v.text.size()) +
               " bytes has no text form: its text would compile to a vaString");
        if (!ascii) {
          marker = "ansi ";
          text = vcl::windows_1252_to_utf8(v.text);
        }
        break;
      case ValueType::UTF8String:
        if (!vcl::is_utf8(v.text))
          fail("the vaUTF8String is not UTF-8, and has no text form");
        marker = "utf8 ";
        break;
      default:
        if (ascii)
          marker = "wide ";
        break;
    }
    // The result is either empty or ends in a space, and string_pieces relies on that when it cuts
    // the last character off.
    string_pieces(head.empty() ? marker : head + " " + marker, text, indent);
  }

  // Printable ASCII goes inside quotes, every other character as #nnn of its UTF-16 units.
  // A string longer than one piece continues on lines of its own, joined with '+'.
  void string_pieces(const std::string& lead, const std::string& text, std::size_t indent) {
    std::vector<std::string> pieces(1);
    std::size_t width = 0;
    bool quoted = false;
    // `length` is declared in the loop header because the step needs the value that the body sets.
    for (std::size_t at = 0, length; at < text.size(); at += length) {
      const vcl::Utf8Char decoded = vcl::decode_utf8(text, at);
      const char32_t c = decoded.code_point;
      length = decoded.length;
      // The width counts source characters, not the quotes and codes written for them, so neither
      // a doubled quote nor a surrogate pair is split. A new piece starts only when another
      // character follows: 64 characters make one piece, 65 make two.
      if (width >= string_piece_width) {
        if (quoted)
          pieces.back() += '\'';
        pieces.emplace_back();
        width = 0;
        quoted = false;
      }
      const bool printable = c >= 0x20 && c < 0x7F;
      // A quote is written only where printable and coded characters meet. The text it's followed
      // by a line feed comes out as 'it''s'#10.
      if (printable != quoted) {
        pieces.back() += '\'';
        quoted = printable;
      }
      if (printable) {
        pieces.back() += static_cast<char>(c);
        if (c == '\'')
          pieces.back() += '\'';
      } else if (c >= 0x10000) {
        // U+1F600 leaves 0xF600 after the subtraction, which gives the units 0xD83D and 0xDE00,
        // written #55357#56832.
        append_code(pieces.back(), 0xD800 + ((c - 0x10000) >> 10));
        append_code(pieces.back(), 0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        append_code(pieces.back(), c);
      }
      ++width;
    }
    // Closes a quote still open at the end. The last piece is empty only when the whole text is,
    // and it then becomes ''.
    if (quoted || pieces.back().empty())
      pieces.back() += pieces.back().empty() ? "''" : "'";
    if (pieces.size() == 1)
      return line(indent, lead + pieces[0]);
    std::size_t piece_indent = indent;
    // With a lead, the head stands alone without its trailing space and the pieces go two spaces
    // further in. A list item without a marker has no lead, so its pieces stay at the item's own
    // indent.
    if (!lead.empty()) {
      line(indent, lead.substr(0, lead.size() - 1));
      piece_indent += 2;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
      line(piece_indent, pieces[i] + (i + 1 < pieces.size() ? " +" : ""));
  }

  void binary(const std::string& lead, const StoredValue& v, std::size_t indent) {
    if (v.binary.empty())
      return line(indent, lead + "{}");
    line(indent, lead + "{");
    static constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t start = 0; start < v.binary.size(); start += binary_line_bytes) {
      std::string hex;
      for (std::size_t i = start; i < std::min(v.binary.size(), start + binary_line_bytes); ++i) {
        // High half first, so the byte 0x3A is written as 3A.
        hex += digits[v.binary[i] >> 4];
        hex += digits[v.binary[i] & 0xF];
      }
      line(indent + 2, hex);
    }
    close('}');
  }

  void collection(const std::string& lead, const StoredValue& v, std::size_t indent) {
    if (v.items.empty())
      return line(indent, lead + "<>");
    line(indent, lead + "<");
    for (const vcl::CollectionItem& item : v.items) {
      std::string head = "item";
      // An item may carry no order value, which leaves the head as plain "item"; an order of 3
      // gives "item [3]".
      for (const StoredValue& order : item.order) {
        offset_ = order.offset.at;
        head += " [" + position(order, "item's order") + "]";
      }
      line(indent + 2, head);
      // Items hold properties but no child objects, so only "end" could be misread here.
      properties(item.properties, indent + 4, {"end"});
      line(indent + 2, "end");
    }
    close('>');
  }

  std::string out_;
  std::size_t offset_ = 0;
  vcl::StreamPlace place_;
};

}  // namespace

std::string write_text_form(const vcl::StoredObject& root) {
  return TextWriter().write(root);
}

}  // namespace formc
