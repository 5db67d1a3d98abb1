// The Start action on the program's own pictures, checked against counts taken straight from
// the bytes of the committed BMP files rather than through the picture classes.
#include <gtest/gtest.h>

#include <string>

#include "app/tests/stored_form_layout.h"
#include "histogram/bench/limit_loops.h"
#include "histogram/red_histogram.h"
#include "histogram/tests/reference_chart.h"
#include "histogram/tests/stored_bmp.h"
#include "vcl/core/graphics.h"

namespace histogram {
namespace {

using namespace vcl;

std::string resource(const std::string& name) {
  return std::string(RESOURCES_DIR) + "/" + name;
}

// What the stored pictures must be: 24-bit BI_RGB, no colour table, bottom-up rows.
void expect_plain_24_bit(const reference::StoredBmp& file) {
  // Both pictures pass through here before a test relies on the fixed 54-byte header. The ASSERT
  // ends only this helper on a short file, which keeps the indexing below within the bytes.
  const auto& bytes = file.bytes;
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  // The size field is little-endian. A 341 x 293 picture has rows of 1023 bytes padded to 1024, so
  // with nothing after the points the file holds 54 + 1024 * 293 = 300086 bytes, stored as 36 94
  // 04 00 in hex.
  EXPECT_EQ(bytes[2] | bytes[3] << 8 | bytes[4] << 16 | bytes[5] << 24, int(bytes.size()));
  EXPECT_EQ(bytes[10], 54) << "no colour table";
  EXPECT_EQ(bytes[14], 40);
  EXPECT_EQ(bytes[28], 24);
  EXPECT_EQ(bytes[30], 0) << "BI_RGB";
  EXPECT_GT(file.height, 0) << "rows stored bottom-up";
}

TEST(BuiltinPictures, ChartOfTheSourcePictureMatchesCountsFromItsBytes) {
  const reference::StoredBmp source_file(resource("source.bmp"));
  const reference::StoredBmp chart_file(resource("chart.bmp"));
  expect_plain_24_bit(source_file);
  expect_plain_24_bit(chart_file);
  ASSERT_EQ(source_file.width, 341);
  ASSERT_EQ(source_file.height, 293);
  // ReferenceChart defaults to 335 x 580 and is_black indexes its columns unchecked, so the loop
  // bounds taken from this file have to agree with those defaults.
  ASSERT_EQ(chart_file.width, 335);
  ASSERT_EQ(chart_file.height, 580);
  const reference::ReferenceChart expected(source_file);

  TImage source;
  TImage chart;
  source.Picture->Bitmap->LoadFromBytes(source_file.bytes);
  chart.Picture->Bitmap->LoadFromBytes(chart_file.bytes);
  const auto place = [](TImage& view, const form_layout::Bounds& b) {
    view.SetBounds(b.left, b.top, b.width, b.height);
  };
  // Counting covers the view's Width x Height, not the picture's size, so the stored form's bounds
  // decide which points enter the chart.
  place(source, form_layout::stored_layout.Image1);
  place(chart, form_layout::stored_layout.Image2);
  DrawRedHistogram(&source, &chart);

  // The whole chart is compared, so stray points to the right of column 255 or below row 499 fail
  // too. A value that never occurs still has a black point at row 499, because its bar runs from
  // 499 - 0 to 499.
  for (int x = 0; x < chart_file.width; ++x) {
    for (int y = 0; y < chart_file.height; ++y) {
      const TColor want = expected.is_black(x, y) ? clBlack : clWhite;
      ASSERT_EQ(chart.Picture->Bitmap->Canvas->Pixels[x][y], want) << x << "," << y;
    }
  }
}

TEST(BuiltinPictures, CountsDoNotDependOnTheScanOrder) {
  TImage builtin;
  builtin.Picture->Bitmap->LoadFromBytes(reference::StoredBmp(resource("source.bmp")).bytes);
  // 293 is 4 * 73 + 1, so the last four-row step of CountRedValues has a single row left to read.
  builtin.SetBounds(8, 8, 341, 293);

  // Large, not a multiple of four wide, every value present, and a view reaching past the
  // picture on both sides.
  TImage generated;
  TBitmap& large = generated.Picture->Bitmap;
  large.SetSize(2053, 1531);
  for (int y = 0; y < large.Height(); ++y) {
    std::uint8_t* row = large.ScanLine(y);
    // Here x counts bytes, three to a point, and leaves the row's padding alone. The remainder is
    // at most 250 and the addend at most 4, so the sum fits a byte without wrapping.
    for (int x = 0; x < large.Width() * 3; ++x)
      row[x] = static_cast<std::uint8_t>((x * 7 + y * 13 + x * y) % 251 + (x % 5));
  }
  // Seven columns and nine rows of the view lie outside the picture; they read as clInvalid and
  // must be skipped.
  generated.SetBounds(0, 0, 2060, 1540);

  for (TImage* view : {&builtin, &generated}) {
    const RedCounts counts = CountRedValues(view);
    EXPECT_EQ(counts, limit::count_in_memory_order(*view)) << view->Width << " x " << view->Height;
    EXPECT_EQ(counts, limit::count_in_column_order(*view)) << view->Width << " x " << view->Height;
    EXPECT_EQ(counts, limit::count_in_column_order_row_by_row(*view))
        << view->Width << " x " << view->Height;
    std::int64_t total = 0;
    for (const std::int32_t count : counts)
      total += count;
    // The total is the picture's area, not the view's: 2053 * 1531 = 3143143 for the generated
    // one, though its view spans 3172400 points. Outside points counted under 255 would show up
    // here.
    EXPECT_EQ(total,
              std::int64_t{view->Picture->Bitmap->Width()} * view->Picture->Bitmap->Height());
  }
}

TEST(BuiltinPictures, SourceIsGreyAndChartIsWhite) {
  const reference::StoredBmp chart_file(resource("chart.bmp"));
  for (std::size_t i = 54; i < chart_file.bytes.size(); ++i) {
    // A row is 1005 bytes of points padded to 1008, so offsets 1005 to 1007 are padding and may
    // hold anything.
    const std::size_t in_row = (i - 54) % ((335 * 3 + 3) / 4 * 4);
    if (in_row < 335 * 3) {
      ASSERT_EQ(chart_file.bytes[i], 255) << i;
    }
  }

  TBitmap source;
  source.LoadFromBytes(reference::StoredBmp(resource("source.bmp")).bytes);
  int coloured = 0;
  for (int y = 0; y < source.Height(); ++y) {
    const std::uint8_t* p = source.ScanLine(y);
    for (int x = 0; x < source.Width(); ++x, p += 3) {
      coloured += !(p[0] == p[1] && p[1] == p[2]);
    }
  }
  // Integer division makes the limit 99913 / 100 = 999 for a 341 x 293 picture, so at most 998
  // coloured points pass.
  EXPECT_LT(coloured, source.Width() * source.Height() / 100) << "nearly all points grey";
}

// The benchmarks' yardsticks count the same and draw the same bytes as the Start action.
TEST(BuiltinPictures, TheYardsticksGiveTheActionsCountsAndChart) {
  const auto load = [](TImage& view, const std::string& name, const form_layout::Bounds& b) {
    view.Picture->Bitmap->LoadFromFile(resource(name));
    view.SetBounds(b.left, b.top, b.width, b.height);
  };
  TImage source;
  load(source, "source.bmp", form_layout::stored_layout.Image1);
  TImage action_chart;
  load(action_chart, "chart.bmp", form_layout::stored_layout.Image2);
  DrawRedHistogram(&source, &action_chart);
  const RedCounts counts = CountRedValues(&source);
  EXPECT_EQ(limit::count_in_column_order(source), counts) << "limit";
  EXPECT_EQ(limit::count_in_memory_order(source), counts) << "floor";

  const struct {
    const char* what;
    void (*fill)(const RedCounts&, TBitmap&);
  } yardsticks[] = {{"limit", limit::fill_bars}, {"floor", limit::fill_bars_in_runs}};
  for (const auto& yardstick : yardsticks) {
    // Drawing clears nothing, so each yardstick starts from a freshly loaded chart; bars left by
    // the one before would hide any it failed to draw.
    TImage chart;
    load(chart, "chart.bmp", form_layout::stored_layout.Image2);
    yardstick.fill(counts, chart.Picture.Bitmap);
    EXPECT_EQ(chart.Picture->Bitmap->SaveToBytes(), action_chart.Picture->Bitmap->SaveToBytes())
        << yardstick.what;
  }
}

}  // namespace
}  // namespace histogram
