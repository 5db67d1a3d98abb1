/*
 * Converts a font's pixel height to points, 72 to the inch.
 */
#include "font.h"

#include <cmath>

namespace vcl {

int TFont::Size(int pixels_per_inch) const {
  // A Height of -11 at 96 gives 8.25, so 8.
  return static_cast<int>(std::lround(-Height * 72.0 / pixels_per_inch));
}

}  // namespace vcl
