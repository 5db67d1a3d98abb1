#pragma once

#include <QRgb>
#include <cstdint>

namespace vcl::qt {

// A row of a bitmap's points (blue, green, red bytes) as the screen takes them, 0xffRRGGBB.
void convert_row(const std::uint8_t* from, QRgb* to, int count);

}  // namespace vcl::qt
