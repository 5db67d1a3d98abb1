/*
 * Checks which part of a bitmap ScreenCopy asks to have copied before a paint. The fixture's
 * bitmap and copy share state across calls: before_paint compares the view's size with the copy's,
 * reports the rows due and takes the bitmap's pending changes. So the order of drawing and
 * painting decides each result.
 */
#include <gtest/gtest.h>

#include "vcl/core/graphics.h"
#include "vcl/core/screen_copy.h"

namespace vcl {
namespace {

// A 6 x 5 picture shown in a view of 4 x 3 points, its copy brought up to date once.
class ScreenCopyTest : public ::testing::Test {
 protected:
  // The first paint happens here, so a test body sees only the changes it makes itself.
  ScreenCopyTest() {
    bitmap.SetSize(6, 5);
    copy.before_paint(bitmap, 4, 3);
  }
  ScreenCopy::Update paint(int seen_width = 4, int seen_height = 3) {
    return copy.before_paint(bitmap, seen_width, seen_height);
  }
  TBitmap bitmap;
  ScreenCopy copy;
};

TEST_F(ScreenCopyTest, TheFirstPaintMakesTheCopyAndCopiesWhatTheViewShows) {
  ScreenCopy fresh;
  // The picture is 6 x 5 and the view 4 x 9, so the width is cut by the view and the rows by the
  // picture.
  const ScreenCopy::Update update = fresh.before_paint(bitmap, 4, 9);
  EXPECT_TRUE(update.remake);
  EXPECT_EQ(update.width, 4);
  EXPECT_EQ(update.rows, (RowRange{0, 5})) << "no row beyond the picture";
  EXPECT_EQ(fresh.current_width(), 4);
  EXPECT_EQ(fresh.current_height(), 5);
}

TEST_F(ScreenCopyTest, CopiesOnlyTheRowsWhosePointsChanged) {
  const struct {
    const char* what;
    void (*draw)(TBitmap&);
    // Half-open, first row to one past the last. Pixels takes x, then y, so points at [0][2] and
    // [3][0] touch rows 2 and 0 and give {0, 3}, with the untouched row 1 between them.
    RowRange rows;
  } cases[] = {
      {"nothing drawn", [](TBitmap&) {}, {}},
      {"a point drawn in the colour it has",
       [](TBitmap& b) { b.Canvas->Pixels[1][1] = clBlack; },
       {}},
      {"one point", [](TBitmap& b) { b.Canvas->Pixels[1][1] = clWhite; }, {1, 2}},
      {"points on two rows, one of them twice",
       [](TBitmap& b) {
         b.Canvas->Pixels[0][2] = clWhite;
         b.Canvas->Pixels[3][0] = RGB(255, 0, 0);
         b.Canvas->Pixels[3][0] = RGB(0, 0, 255);
       },
       {0, 3}},
      {"a point beyond the view's rows", [](TBitmap& b) { b.Canvas->Pixels[0][4] = clWhite; }, {}},
      {"the rows themselves, told", [](TBitmap& b) { b.Changed(); }, {0, 3}},
  };
  for (const auto& c : cases) {
    bitmap.SetSize(6, 5);
    // Takes up the resizing, so that the update after the drawing needs no remake.
    paint();
    c.draw(bitmap);
    const ScreenCopy::Update update = paint();
    EXPECT_FALSE(update.remake) << c.what;
    EXPECT_EQ(update.rows, c.rows) << c.what;
    EXPECT_EQ(update.width, 4) << c.what;
    // Makes the next round's SetSize(6, 5) a real change of size.
    bitmap.SetSize(0, 0);
  }
}

TEST_F(ScreenCopyTest, ASecondLookFindsTheChangesTaken) {
  bitmap.Canvas->Pixels[2][2] = clWhite;
  EXPECT_EQ(paint().rows, (RowRange{2, 3}));
  EXPECT_TRUE(paint().rows.empty());
}

TEST_F(ScreenCopyTest, AViewThatGrewCopiesAllItShows) {
  paint(2, 2);
  // Nothing was drawn, yet all three rows are due, because the wider view shows columns the copy
  // lacks.
  const ScreenCopy::Update update = paint(5, 3);
  EXPECT_EQ(update.rows, (RowRange{0, 3}));
  EXPECT_EQ(update.width, 5);
  EXPECT_EQ(copy.current_width(), 5);
}

TEST_F(ScreenCopyTest, APictureOfAnotherSizeIsCopiedAfresh) {
  bitmap.SetSize(3, 2);
  const ScreenCopy::Update update = paint();
  EXPECT_TRUE(update.remake);
  EXPECT_EQ(update.width, 3);
  EXPECT_EQ(update.rows, (RowRange{0, 2}));
}

TEST_F(ScreenCopyTest, ACopyForgottenIsMadeAfresh) {
  copy.forget();
  const ScreenCopy::Update update = paint();
  EXPECT_TRUE(update.remake);
  EXPECT_EQ(update.rows, (RowRange{0, 3}));
}

}  // namespace
}  // namespace vcl
