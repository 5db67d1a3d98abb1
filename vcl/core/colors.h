#pragma once

#include <cstdint>

namespace vcl {

// A colour value: red in bits 0-7, green in 8-15, blue in 16-23. A negative value names a
// system colour by its index in the low byte; ColorToRGB resolves it.
using TColor = std::int32_t;

// The names are parenthesised so that the function-like macros of the same names in
// <windows.h> cannot expand here; with that header included, calls get the macros, which
// compute the same values.
constexpr TColor(RGB)(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}
constexpr std::uint8_t(GetRValue)(TColor c) {
  return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t(GetGValue)(TColor c) {
  return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t(GetBValue)(TColor c) {
  return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

// What a point read outside a drawing surface gives: all 32 bits set, as GDI's CLR_INVALID.
// No 24-bit colour can equal it.
constexpr TColor clInvalid = static_cast<TColor>(0xFFFFFFFFu);

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);

// The classic ("Windows Standard") value of system colour `index`; black for an index the
// system does not know, as GetSysColor gives. What a window system without colours of its own
// uses.
TColor classic_system_color(int index);

// What the window system shows system colour `c` as now, as a plain 24-bit colour.
TColor system_color_rgb(TColor c);

// The plain 24-bit colour of c: a system colour becomes what the window system shows it as
// now, every other value keeps its low 24 bits. Inline, so that a point written in a constant
// plain colour costs no call.
inline TColor ColorToRGB(TColor c) {
  return c < 0 ? system_color_rgb(c) : c & 0x00FFFFFF;
}

}  // namespace vcl
