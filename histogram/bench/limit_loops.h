#pragma once

// The yardsticks of the Start action: plain loops straight on the pictures' bytes. The limit
// does the action's own work in its order, as fast as plain code does it: the count column by
// column, the bars values 255 down to 0, each from the base row up. The floor gets the same
// counts and chart by any means: the count in memory order, the bars a row at a time.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "histogram/red_histogram.h"
#include "vcl/core/bitmap.h"
#include "vcl/core/image.h"

namespace histogram::limit {

// The part of a `view_width` x `view_height` view over `source` from its top-left corner that
// lies on the picture: the points that are counted.
struct CountedArea {
  CountedArea(const vcl::TBitmap& source, int view_width, int view_height)
      : width(std::min(view_width, source.Width())),
        height(std::min(view_height, source.Height())) {}
  int width;
  int height;
};

// The counting limits, in the action's order: column by column, each column top to bottom, so
// that every point lies a whole row away from the one before it. Each row counts into the
// table its place among four neighbouring rows picks, so that neighbours of one value do not
// wait on each other's counts.
inline constexpr int column_tables = 4;
using ColumnTables = std::array<RedCounts, column_tables>;

inline RedCounts sum(const ColumnTables& tables) {
  RedCounts counts{};
  for (const RedCounts& table : tables) {
    for (std::size_t v = 0; v < counts.size(); ++v)
      counts[v] += table[v];
  }
  return counts;
}

// Four rows a step, each table at a fixed place: the fastest while the picture's columns stay
// in the caches, as the built-in picture's do.
inline RedCounts count_in_column_order(const vcl::TBitmap& source, int view_width,
                                       int view_height) {
  const CountedArea area(source, view_width, view_height);
  const std::size_t stride = std::size_t(source.Width()) * 3;
  const std::uint8_t* const first_red = source.ScanLine(0) + 2;
  ColumnTables partial{};
  for (int x = 0; x < area.width; ++x) {
    const std::uint8_t* red = first_red + std::size_t(x) * 3;
    int y = 0;
    for (; y + column_tables <= area.height; y += column_tables, red += column_tables * stride) {
      for (std::size_t table = 0; table < partial.size(); ++table)
        ++partial[table][red[table * stride]];
    }
    for (; y < area.height; ++y, red += stride)
      ++partial[0][*red];
  }
  return sum(partial);
}

inline RedCounts count_in_column_order(const vcl::TImage& view) {
  return count_in_column_order(view.Picture.Bitmap, view.Width, view.Height);
}

// One row a step: the fastest where every point comes from beyond the second-level cache, as on
// a picture 4096 points wide, whose rows lie a multiple of 4 KiB apart; there four rows a step
// measured a quarter slower.
inline RedCounts count_in_column_order_row_by_row(const vcl::TImage& view) {
  const vcl::TBitmap& source = view.Picture.Bitmap;
  const CountedArea area(source, view.Width, view.Height);
  const std::size_t stride = std::size_t(source.Width()) * 3;
  const std::uint8_t* const first_red = source.ScanLine(0) + 2;
  ColumnTables partial{};
  for (int x = 0; x < area.width; ++x) {
    const std::uint8_t* red = first_red + std::size_t(x) * 3;
    for (int y = 0; y < area.height; ++y, red += stride)
      ++partial[std::size_t(y % column_tables)][*red];
  }
  return sum(partial);
}

// The counting floor, in memory order: row by row, eight tables taken in turn along a row. The
// tables are padded apart so that no two counters of one value share a 4 KiB offset.
inline RedCounts count_in_memory_order(const vcl::TBitmap& source, int view_width,
                                       int view_height) {
  constexpr std::size_t tables = 8;
  constexpr std::size_t stride = 256 + 16;
  const CountedArea area(source, view_width, view_height);
  alignas(64) std::array<std::int32_t, tables * stride> partial{};
  for (int y = 0; y < area.height; ++y) {
    const std::uint8_t* red = source.ScanLine(y) + 2;
    int x = 0;
    for (; x + int(tables) <= area.width; x += int(tables), red += 3 * tables) {
      for (std::size_t table = 0; table < tables; ++table)
        ++partial[table * stride + red[3 * table]];
    }
    for (; x < area.width; ++x, red += 3)
      ++partial[*red];
  }
  RedCounts counts{};
  for (std::size_t table = 0; table < tables; ++table) {
    for (std::size_t v = 0; v < counts.size(); ++v)
      counts[v] += partial[table * stride + v];
  }
  return counts;
}

inline RedCounts count_in_memory_order(const vcl::TImage& view) {
  return count_in_memory_order(view.Picture.Bitmap, view.Width, view.Height);
}

// Where the rows of a picture start and how far apart they are, read once, so that no store
// to a point can make the compiler read them again.
struct Rows {
  explicit Rows(vcl::TBitmap& bitmap)
      : first(bitmap.ScanLine(0)), stride(std::size_t(bitmap.Width()) * 3) {}
  std::uint8_t* first;
  std::size_t stride;
};

// A bar's top row: rows top through base_row are black.
inline int bar_top(const RedCounts& counts, int v) {
  return std::max(base_row - counts[std::size_t(v)], 0);
}

// The drawing limit: the action's points in its order, values 255 down to 0, each bar from the
// base row up, every point written once.
inline void fill_bars(const RedCounts& counts, vcl::TBitmap& chart) {
  const Rows rows(chart);
  for (int v = 255; v >= 0; --v) {
    const int top = bar_top(counts, v);
    std::uint8_t* point = rows.first + std::size_t(base_row) * rows.stride + std::size_t(v) * 3;
    for (int y = base_row; y >= top; --y, point -= rows.stride) {
      point[0] = 0;
      point[1] = 0;
      point[2] = 0;
    }
  }
}

// The drawing floor: the same black points, row by row, each run of neighbouring bars in one
// fill. Going up from the base row, a bar leaves the set of black columns above its top row.
inline void fill_bars_in_runs(const RedCounts& counts, vcl::TBitmap& chart) {
  const Rows rows(chart);
  std::array<std::uint64_t, 4> black{~0ull, ~0ull, ~0ull, ~0ull};
  // tops[y]: the columns whose bar has row y as its top.
  std::array<std::array<std::uint64_t, 4>, base_row + 1> tops{};
  for (int v = 0; v < 256; ++v)
    tops[std::size_t(bar_top(counts, v))][std::size_t(v) / 64] |= 1ull << (v % 64);
  for (int y = base_row; y >= 0; --y) {
    std::uint8_t* row = rows.first + std::size_t(y) * rows.stride;
    int v = 0;
    while (v < 256) {
      // The next run: its first black column, then its first white one.
      const auto from = [&](int at, bool set) {
        while (at < 256) {
          const std::uint64_t word =
              set ? black[std::size_t(at) / 64] : ~black[std::size_t(at) / 64];
          const std::uint64_t ahead = word >> (at % 64);
          if (ahead != 0)
            return at + std::countr_zero(ahead);
          at = (at / 64 + 1) * 64;
        }
        return 256;
      };
      const int start = from(v, true);
      const int end = from(start, false);
      if (start < end)
        std::memset(row + std::size_t(start) * 3, 0, std::size_t(end - start) * 3);
      v = end;
    }
    for (std::size_t word = 0; word < black.size(); ++word)
      black[word] &= ~tops[std::size_t(y)][word];
  }
}

}  // namespace histogram::limit
