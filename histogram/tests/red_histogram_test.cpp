/*
 * Checks counting and drawing on small made-up pictures whose results can be worked out by hand.
 * The fixture gives each test a white chart; a test then makes a source in one colour, changes a
 * few points, runs the action and reads back the counts or the black rows of a column. Source
 * points go in and chart points come out through the same canvas access the action uses.
 * make_source has to come before any change to single points or to the view's size, because it
 * resets both.
 */
#include "histogram/red_histogram.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/tests/stored_form_layout.h"
#include "vcl/core/graphics.h"

namespace histogram {
namespace {

using namespace vcl;

// Larger than the 256 columns and 500 rows that bars can cover, which leaves 79 columns and 80
// rows where a stray point would show.
constexpr int chart_width = 335;
constexpr int chart_height = 580;

// A source view the size of its picture, and a white chart view as the program has them.
class RedHistogramTest : public ::testing::Test {
 protected:
  RedHistogramTest() {
    chart.Picture->Bitmap->SetSize(chart_width, chart_height);
    // The tests tell bars from background by colour, so the chart must be wholly white before
    // anything is drawn.
    fill(chart, clWhite);
    const form_layout::Bounds& bounds = form_layout::stored_layout.Image2;
    chart.SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  }

  // View and picture get the same size, so every point is counted until a test changes the view.
  void make_source(int width, int height, TColor colour) {
    source.Picture->Bitmap->SetSize(width, height);
    fill(source, colour);
    source.SetBounds(8, 8, width, height);
  }

  static void fill(TImage& view, TColor colour) {
    TBitmap* bitmap = &view.Picture->Bitmap;
    for (int x = 0; x < bitmap->Width(); ++x) {
      for (int y = 0; y < bitmap->Height(); ++y)
        bitmap->Canvas->Pixels[x][y] = colour;
    }
  }

  TColor chart_point(int x, int y) { return chart.Picture->Bitmap->Canvas->Pixels[x][y]; }

  // The rows of column x that are black, top to bottom.
  std::vector<int> black_rows(int x) {
    std::vector<int> rows;
    for (int y = 0; y < chart_height; ++y) {
      if (chart_point(x, y) == clBlack)
        rows.push_back(y);
    }
    return rows;
  }

  // Both ends are included, so rows_from(499, 499) is the single base row.
  static std::vector<int> rows_from(int top, int bottom) {
    std::vector<int> rows;
    for (int y = top; y <= bottom; ++y)
      rows.push_back(y);
    return rows;
  }

  TImage source;
  TImage chart;
};

// The cases surround the clipping point: a count of 499 just reaches row 0, and 500 and 1000 must
// stop there as well.
TEST_F(RedHistogramTest, EachBarCoversItsCountPlusOneRowsUpFromTheBase) {
  struct Case {
    int count;
    int top_row;
  };
  // Value v occurs `count` times; its bar covers rows top_row..499.
  const Case cases[] = {{0, 499}, {1, 498}, {2, 497}, {498, 1}, {499, 0}, {500, 0}, {1000, 0}};
  // One column of the source for each case, plus grey 255 filling the rest.
  const int height = 1000;
  make_source(static_cast<int>(std::size(cases)), height, RGB(255, 255, 255));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (int y = 0; y < cases[i].count; ++y) {
      // Case i colours the top of column i with red 10 + i. Case 3 thus gives 498 points of value
      // 13, whose bar must start at row 499 - 498 = 1.
      source.Picture->Bitmap->Canvas->Pixels[static_cast<int>(i)][y] =
          RGB(static_cast<std::uint8_t>(10 + i), 0, 0);
    }
  }
  DrawRedHistogram(&source, &chart);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(black_rows(static_cast<int>(10 + i)), rows_from(cases[i].top_row, base_row))
        << "count " << cases[i].count;
  }
  // Values that never occur still mark the base row.
  EXPECT_EQ(black_rows(0), rows_from(499, 499));
  EXPECT_EQ(black_rows(254), rows_from(499, 499));
}

// Of six points, five have red 0 in spite of full blue or green, and one has red 7. A count of
// another channel would give different numbers.
TEST_F(RedHistogramTest, CountsOnlyTheRedByte) {
  make_source(2, 3, RGB(0, 0, 255));
  source.Picture->Bitmap->Canvas->Pixels[1][0] = RGB(0, 255, 0);
  source.Picture->Bitmap->Canvas->Pixels[1][1] = RGB(7, 255, 255);
  const RedCounts counts = CountRedValues(&source);
  EXPECT_EQ(counts[0], 5);
  EXPECT_EQ(counts[7], 1);
}

TEST_F(RedHistogramTest, ScanFollowsTheViewAndSkipsPointsOffThePicture) {
  make_source(4, 3, RGB(9, 9, 9));
  source.Picture->Bitmap->Canvas->Pixels[3][2] = RGB(200, 0, 0);
  // The scan now covers 6 x 5 = 30 points but the picture has only 12: eleven of value 9 and one
  // of 200. The other 18 must not be counted.
  source.Width = 6;  // a scaled layout: the view is larger than its picture
  source.Height = 5;
  RedCounts counts = CountRedValues(&source);
  EXPECT_EQ(counts[9], 11);
  EXPECT_EQ(counts[200], 1);
  EXPECT_EQ(counts[255], 0) << "points off the picture must not count as white";

  // The point of value 200 lies at column 3, row 2, outside this 2 x 2 area, so its count drops to
  // 0.
  source.Width = 2;  // a smaller view scans only its own area
  source.Height = 2;
  counts = CountRedValues(&source);
  EXPECT_EQ(counts[9], 4);
  EXPECT_EQ(counts[200], 0);
}

TEST_F(RedHistogramTest, AnEmptyScanAreaCountsNothing) {
  make_source(4, 3, RGB(9, 9, 9));
  // The picture itself is not empty, so zero counts can only come from the view's size. A negative
  // size must end the scan at once, as zero does.
  const int sizes[][2] = {{0, 3}, {4, 0}, {-2, 3}, {4, -1}};
  for (const auto& size : sizes) {
    source.Width = size[0];
    source.Height = size[1];
    EXPECT_EQ(CountRedValues(&source), RedCounts{}) << size[0] << " x " << size[1];
  }
}

TEST_F(RedHistogramTest, RunsAgainWithoutChangingTheChartOrTheSource) {
  make_source(300, 200, RGB(30, 30, 30));
  for (int x = 0; x < 300; ++x) {
    // The cast wraps at 256, so column 256 gets red 0 again and values 0 to 43 come from two
    // columns each. This gives bars of different heights beside the tall one at 30.
    source.Picture->Bitmap->Canvas->Pixels[x][x % 200] = RGB(static_cast<std::uint8_t>(x), 1, 2);
  }
  const std::vector<std::uint8_t> source_before = source.Picture->Bitmap->SaveToBytes();

  DrawRedHistogram(&source, &chart);
  // The chart after one run is the reference. Two more runs must leave it alone, as the counts
  // stay the same and black is drawn over black.
  const std::vector<std::uint8_t> after_one = chart.Picture->Bitmap->SaveToBytes();
  DrawRedHistogram(&source, &chart);
  DrawRedHistogram(&source, &chart);

  EXPECT_EQ(chart.Picture->Bitmap->SaveToBytes(), after_one);
  EXPECT_EQ(source.Picture->Bitmap->SaveToBytes(), source_before);
}

TEST_F(RedHistogramTest, LeavesTheChartOutsideColumns0To255AndRows0To499White) {
  // All 99,913 points have value 20, so 499 - 99,913 is far below zero and the bar's top must be
  // held at row 0.
  make_source(341, 293, RGB(20, 20, 20));  // one value far taller than the chart
  DrawRedHistogram(&source, &chart);
  DrawRedHistogram(&source, &chart);
  for (int x = 0; x < chart_width; ++x) {
    for (int y = 0; y < chart_height; ++y) {
      if (x > 255 || y > base_row) {
        ASSERT_EQ(chart_point(x, y), clWhite) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(black_rows(20), rows_from(0, base_row));
}

// The tallest bar here is 9 points for value 1, rows 490 to 499, so all the drawing falls below
// the chart's 50 rows. Such writes must be dropped and not land on another point.
TEST_F(RedHistogramTest, DrawsNothingOutsideASmallerChart) {
  make_source(3, 3, RGB(1, 1, 1));
  chart.Picture->Bitmap->SetSize(100, 50);  // neither column 255 nor row 499 exists
  fill(chart, clWhite);
  DrawRedHistogram(&source, &chart);
  for (int x = 0; x < 100; ++x) {
    for (int y = 0; y < 50; ++y) {
      ASSERT_EQ(chart_point(x, y), clWhite) << x << "," << y;
    }
  }
}

TEST_F(RedHistogramTest, AsksTheChartViewForARepaint) {
  make_source(3, 3, RGB(1, 1, 1));
  // Setting up the pictures may have asked for repaints already. Both views are cleared first, so
  // the checks below see only what the action asks for.
  chart.repainted();
  source.repainted();
  DrawRedHistogram(&source, &chart);
  EXPECT_TRUE(chart.needs_repaint());
  // The source is only read, and reading must not ask for a repaint.
  EXPECT_FALSE(source.needs_repaint());
}

}  // namespace
}  // namespace histogram
