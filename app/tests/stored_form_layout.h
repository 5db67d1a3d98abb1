#pragma once

// The main form's layout as resources/Unit1.dfm stores it, written out once from the text so
// that the tests of every layer compare what they see against the same figures.
namespace form_layout {

struct Bounds {
  int left, top, width, height;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const Bounds&) const = default;
};

struct Layout {
  Bounds Form1, Image1, Image2, Button1, Memo1;
};

inline constexpr Layout stored_layout{
    .Form1 = {223, 124, 771, 558},
    .Image1 = {8, 8, 341, 293},
    .Image2 = {400, 11, 329, 505},
    .Button1 = {16, 304, 75, 25},
    .Memo1 = {112, 312, 169, 169},
};

// The same form on a screen of 144 dots per inch: each figure times 144 / 96, rounded half
// away from zero as the platform scales.
inline constexpr Layout stored_layout_at_144_dpi{
    .Form1 = {335, 186, 1157, 837},
    .Image1 = {12, 12, 512, 440},
    .Image2 = {600, 17, 494, 758},
    .Button1 = {24, 456, 113, 38},
    .Memo1 = {168, 468, 254, 254},
};

// And on a screen of 192: each figure doubled.
inline constexpr Layout stored_layout_at_192_dpi{
    .Form1 = {446, 248, 1542, 1116},
    .Image1 = {16, 16, 682, 586},
    .Image2 = {800, 22, 658, 1010},
    .Button1 = {32, 608, 150, 50},
    .Memo1 = {224, 624, 338, 338},
};

}  // namespace form_layout
