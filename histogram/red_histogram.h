#pragma once

#include <array>
#include <cstdint>

#include "vcl/core/image.h"

namespace histogram {

// Bars grow upward from this row of the chart picture, one row a counted point.
constexpr int base_row = 499;

using RedCounts = std::array<std::int32_t, 256>;

// Counts the points of the source view's scan area (its Width x Height) by red value. Points
// of the area outside the source picture have no colour and are not counted.
RedCounts CountRedValues(vcl::TImage* Image1);

// Draws each value's count as a black bar in its column of the chart view's picture, for
// values 255 down to 0: rows base_row - count through base_row. A bar taller than the chart
// stops at row 0. Nothing is cleared first.
void DrawBars(const RedCounts& counts, vcl::TImage* Image2);

// The Start action: counts Image1's points by red value and draws the bars on Image2's picture.
void DrawRedHistogram(vcl::TImage* Image1, vcl::TImage* Image2);

}  // namespace histogram
