#include <QGuiApplication>
#include <QPalette>
#include <optional>

#include "vcl/core/backend.h"

namespace vcl::backend {
namespace {

struct PaletteColor {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The application palette's counterpart of each system colour that has one. Button face is
// the colour of a dialog's surface, which Qt calls the window colour; the others without a
// counterpart (captions, borders, the desktop) keep their classic values.
std::optional<PaletteColor> palette_color(int index) {
  using enum QPalette::ColorRole;
  switch (index) {
    case 5:  // COLOR_WINDOW
      return PaletteColor{QPalette::Active, Base};
    case 8:  // COLOR_WINDOWTEXT
      return PaletteColor{QPalette::Active, WindowText};
    case 13:  // COLOR_HIGHLIGHT
      return PaletteColor{QPalette::Active, Highlight};
    case 14:  // COLOR_HIGHLIGHTTEXT
      return PaletteColor{QPalette::Active, HighlightedText};
    case 15:  // COLOR_BTNFACE
      return PaletteColor{QPalette::Active, Window};
    case 16:  // COLOR_BTNSHADOW
      return PaletteColor{QPalette::Active, Dark};
    case 17:  // COLOR_GRAYTEXT
      return PaletteColor{QPalette::Disabled, Text};
    case 18:  // COLOR_BTNTEXT
      return PaletteColor{QPalette::Active, ButtonText};
    case 20:  // COLOR_BTNHIGHLIGHT
      return PaletteColor{QPalette::Active, Light};
    case 21:  // COLOR_3DDKSHADOW
      return PaletteColor{QPalette::Active, Shadow};
    case 22:  // COLOR_3DLIGHT
      return PaletteColor{QPalette::Active, Midlight};
    case 23:  // COLOR_INFOTEXT
      return PaletteColor{QPalette::Active, ToolTipText};
    case 24:  // COLOR_INFOBK
      return PaletteColor{QPalette::Active, ToolTipBase};
    case 26:  // COLOR_HOTLIGHT
      return PaletteColor{QPalette::Active, Link};
    default:
      return std::nullopt;
  }
}

}  // namespace

TColor system_color(int index) {
  const std::optional<PaletteColor> counterpart = palette_color(index);
  // Before the application exists there is no palette to ask.
  if (!counterpart || qGuiApp == nullptr)
    return classic_system_color(index);
  const QColor color = QGuiApplication::palette().color(counterpart->group, counterpart->role);
  return (RGB)(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
}

}  // namespace vcl::backend
