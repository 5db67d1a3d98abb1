#pragma once

#include <cstdint>
#include <string>

#include "colors.h"
#include "component.h"

namespace vcl {

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;  // a set of TFontStyle bits

constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t DEFAULT_CHARSET = 1;
constexpr std::uint8_t SYMBOL_CHARSET = 2;
constexpr std::uint8_t OEM_CHARSET = 255;

// A font as the stored form gives it. A negative Height is the character height in pixels
// without internal leading; Size is in points at the form's density.
class TFont : public TPersistent {
 public:
  std::string Name = "MS Sans Serif";
  int Height = -11;
  std::uint8_t Charset = DEFAULT_CHARSET;
  TColor Color = clWindowText;
  TFontStyles Style = 0;

  int Size(int pixels_per_inch) const;
  void Assign(const TFont& source) { *this = source; }

  bool operator==(const TFont& other) const {
    return Name == other.Name && Height == other.Height && Charset == other.Charset &&
           Color == other.Color && Style == other.Style;
  }
  TFont() = default;
  TFont(const TFont& other) { copy(other); }
  TFont& operator=(const TFont& other) {
    copy(other);
    return *this;
  }

 private:
  void copy(const TFont& other) {
    Name = other.Name;
    Height = other.Height;
    Charset = other.Charset;
    Color = other.Color;
    Style = other.Style;
  }
};

}  // namespace vcl
