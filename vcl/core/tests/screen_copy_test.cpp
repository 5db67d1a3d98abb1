/*
 * Checks, in two layers, how a screen copy follows the changes of its bitmap. The ScreenCopyTest
 * cases call before_paint and read the rows, width and remake flag it returns. The
 * BringUpToDateTest cases run bring_up_to_date with a row conversion and read what reached the
 * RecordingView: copies asked for, rectangles invalidated and failures reported. Both fixtures
 * take a first look in their constructor, so their own copy starts up to date and view.copies_made
 * starts at 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/core/exceptions.h"
#include "vcl/core/graphics.h"
#include "vcl/core/image.h"
#include "vcl/core/screen_copy.h"

namespace vcl {
namespace {

// A 6 x 5 picture shown in a view of 4 x 3 points, its copy brought up to date once.
class ScreenCopyTest : public ::testing::Test {
 protected:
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
  // The view is 9 points high but the picture only 5, so the rows stop at 5; across, the view's 4
  // is the smaller and sets the width.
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
    // Half open, from the first row to one past the last: a change at y = 1 gives {1, 2}. Pixels
    // takes x and then y, so Pixels[0][4] lies on row 4, below the three rows shown.
    RowRange rows;
  } cases[] = {
      {"nothing drawn", [](TBitmap&) {}, {}},
      {"a point drawn in the colour it has",
       [](TBitmap& b) { b.Canvas->Pixels[1][1] = clBlack; },
       {}},
      {"one point", [](TBitmap& b) { b.Canvas->Pixels[1][1] = clWhite; }, {1, 2}},
      {"points on two rows, one of them twice",
       [](TBitmap& b) {
         // Rows 2 and 0 are drawn on, and the single range spanning them, {0, 3}, takes in row 1
         // as well.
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
    paint();
    c.draw(bitmap);
    const ScreenCopy::Update update = paint();
    EXPECT_FALSE(update.remake) << c.what;
    EXPECT_EQ(update.rows, c.rows) << c.what;
    EXPECT_EQ(update.width, 4) << c.what;
    // Going through an empty picture makes the next SetSize(6, 5) a real change of size, so no
    // case starts from the points the last one drew.
    bitmap.SetSize(0, 0);
  }
}

TEST_F(ScreenCopyTest, ASecondLookFindsTheChangesTaken) {
  bitmap.Canvas->Pixels[2][2] = clWhite;
  EXPECT_EQ(paint().rows, (RowRange{2, 3}));
  EXPECT_TRUE(paint().rows.empty());
}

TEST_F(ScreenCopyTest, AViewThatGrewCopiesAllItShows) {
  // The smaller look leaves row 2 and columns 2 to 4 new to the next one. Nothing is drawn in
  // between, so the rows come from the growth alone.
  paint(2, 2);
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

// A view that keeps its copy in a vector and records what the core asks of it.
class RecordingView : public ScreenCopy::View {
 public:
  std::vector<std::uint8_t> copy;
  int copies_made = 0;
  bool fails = false;
  bool throws = false;
  bool reporting_fails = false;
  std::vector<PointRect> invalidated;
  std::vector<std::string> reports;

  ScreenCopy::Rows make_copy(int width, int height) override {
    // Counted before either kind of failure, so this is the number of attempts, not of copies
    // obtained.
    ++copies_made;
    if (throws)
      throw std::bad_alloc();
    copy.assign(std::size_t(width) * std::size_t(height) * 3, 0);
    if (fails || copy.empty())
      return {};
    return {copy.data(), std::size_t(width) * 3};
  }
  void invalidate(const PointRect& points) override { invalidated.push_back(points); }
  void report_later(std::exception_ptr failure) override {
    if (reporting_fails)
      throw std::bad_alloc();
    try {
      // Only EOutOfResources is recorded; a failure of another type leaves this method as an
      // exception.
      std::rethrow_exception(failure);
    } catch (const EOutOfResources& told) {
      reports.push_back(told.what());
    }
  }
};

// A 6 x 5 picture of black points in a view of 4 x 3 points, brought up to date once.
class BringUpToDateTest : public ::testing::Test {
 protected:
  BringUpToDateTest() {
    bitmap.SetSize(6, 5);
    look();
  }
  // Returns what this one look invalidated, while copies_made and reports add up over the whole
  // test.
  std::vector<PointRect> look(RowConversion convert = copy_changed_bgr, int seen_width = 4,
                              int seen_height = 3) {
    view.invalidated.clear();
    copy.bring_up_to_date(image, seen_width, seen_height, convert, view);
    return view.invalidated;
  }
  TImage image;
  TBitmap& bitmap = image.Picture.Bitmap;
  RecordingView view;
  ScreenCopy copy;
};

TEST_F(BringUpToDateTest, TheFirstLookMakesTheCopyConvertsWhatTheViewShowsAndRepaintsItAll) {
  TImage fresh;
  fresh.Picture.Bitmap.SetSize(6, 5);
  fresh.Picture.Bitmap.Canvas->Pixels[3][2] = RGB(1, 2, 3);
  RecordingView fresh_view;
  ScreenCopy fresh_copy;
  fresh_copy.bring_up_to_date(fresh, 4, 9, copy_changed_bgr, fresh_view);
  EXPECT_EQ(fresh_view.copies_made, 1);
  EXPECT_EQ(fresh_view.invalidated, (std::vector<PointRect>{{0, 0, 4, 9}}));
  // Row 2 of six points of three bytes, point 3: blue, green, red.
  EXPECT_EQ((std::vector<std::uint8_t>(fresh_view.copy.begin() + 2 * 18 + 3 * 3,
                                       fresh_view.copy.begin() + 2 * 18 + 4 * 3)),
            (std::vector<std::uint8_t>{3, 2, 1}));
  EXPECT_FALSE(fresh.needs_repaint());
}

TEST_F(BringUpToDateTest, AChangeRepaintsWhatTheConversionChangedAndMarksTheViewRepainted) {
  const struct {
    const char* what;
    void (*draw)(TBitmap&);
    // The conversion decides how wide the repaint is. For a point at x = 2, copy_changed_bgr tells
    // the column that differs, {2, 3}, while bgr_to_xrgb32 tells the whole run it converted, {0,
    // 4}. Its four bytes a point fit this view's copy because a row there holds six points of
    // three bytes: 4 x 4 = 16 of 18.
    RowConversion convert;
    std::vector<PointRect> invalidated;
  } cases[] = {
      {"nothing drawn", [](TBitmap&) {}, copy_changed_bgr, {}},
      {"a point drawn in the colour it has",
       [](TBitmap& b) { b.Canvas->Pixels[1][1] = clBlack; },
       copy_changed_bgr,
       {}},
      {"a point, compared",
       [](TBitmap& b) { b.Canvas->Pixels[2][1] = clWhite; },
       copy_changed_bgr,
       {{2, 1, 3, 2}}},
      {"a point, converted",
       [](TBitmap& b) { b.Canvas->Pixels[2][1] = clWhite; },
       bgr_to_xrgb32,
       {{0, 1, 4, 2}}},
      {"two points apart, compared",
       [](TBitmap& b) {
         // The points (0, 0) and (3, 2) are told as one rectangle around both, not as two.
         b.Canvas->Pixels[0][0] = clWhite;
         b.Canvas->Pixels[3][2] = clWhite;
       },
       copy_changed_bgr,
       {{0, 0, 4, 3}}},
      {"the rows changed, their points not", [](TBitmap& b) { b.Changed(); }, copy_changed_bgr, {}},
      {"a point beyond the view",
       [](TBitmap& b) { b.Canvas->Pixels[5][4] = clWhite; },
       bgr_to_xrgb32,
       {}},
  };
  for (const auto& c : cases) {
    bitmap.SetSize(0, 0);
    bitmap.SetSize(6, 5);
    look();
    c.draw(bitmap);
    EXPECT_EQ(look(c.convert), c.invalidated) << c.what;
    EXPECT_FALSE(image.needs_repaint()) << c.what;
    EXPECT_FALSE(bitmap.change_pending()) << c.what << ": the next change is told again";
  }
}

TEST_F(BringUpToDateTest, AViewThatGrewRepaintsItAll) {
  EXPECT_EQ(look(copy_changed_bgr, 5, 4), (std::vector<PointRect>{{0, 0, 5, 4}}));
  EXPECT_TRUE(look(copy_changed_bgr, 5, 4).empty()) << "once grown, nothing more";
}

TEST_F(BringUpToDateTest, ACopyThatCannotBeMadeShowsTheFormAndIsTriedAgain) {
  view.fails = true;
  bitmap.SetSize(3, 2);
  // The whole 4 x 3 view is invalidated although the picture is only 3 x 2, here to stop showing
  // the old picture and below to show the new one.
  EXPECT_EQ(look(), (std::vector<PointRect>{{0, 0, 4, 3}}));
  EXPECT_EQ(copy.current_width(), 0);
  EXPECT_FALSE(image.needs_repaint());
  view.fails = false;
  EXPECT_EQ(look(), (std::vector<PointRect>{{0, 0, 4, 3}}));
  // The fixture's copy, the one that failed and the one that succeeded.
  EXPECT_EQ(view.copies_made, 3);
  EXPECT_EQ(copy.current_width(), 3);
}

TEST_F(BringUpToDateTest, OfCopiesThatCannotBeMadeInARowOnlyTheFirstIsTold) {
  image.Name = "Image1";
  view.fails = true;
  bitmap.SetSize(3, 2);
  look();
  bitmap.Canvas->Pixels[0][0] = clWhite;
  look();
  look();
  const std::vector<std::string> once{
      "not enough memory to show the picture of Image1 (3 x 2 points)"};
  EXPECT_EQ(view.reports, once);
  EXPECT_EQ(view.copies_made, 4) << "every look tries again";

  view.fails = false;
  // The copy made here ends the run of failures, so the next failure is told.
  look();
  view.fails = true;
  bitmap.SetSize(7, 1);
  look();
  EXPECT_EQ(view.reports.size(), 2u) << "a failure after a copy that was made is told again";
  EXPECT_EQ(view.reports.back(), "not enough memory to show the picture of Image1 (7 x 1 points)");

  // view.fails is still set, so it is the empty size alone that keeps this look from reporting.
  bitmap.SetSize(0, 0);
  look();
  EXPECT_EQ(view.reports.size(), 2u) << "an empty picture needs no copy";
}

TEST_F(BringUpToDateTest, AFailureThatCannotBeToldForWantOfMemoryIsToldByTheNextLook) {
  view.fails = true;
  view.reporting_fails = true;
  bitmap.SetSize(3, 2);
  // The std::bad_alloc from report_later does not leave bring_up_to_date; the report is only put
  // off.
  look();
  EXPECT_FALSE(image.needs_repaint());
  view.reporting_fails = false;
  look();
  EXPECT_EQ(view.reports.size(), 1u);
}

TEST_F(BringUpToDateTest, AFailureInsideIsPassedOnAndTheCopyMadeAfreshNextTime) {
  view.throws = true;
  bitmap.SetSize(3, 2);
  // Unlike empty rows from make_copy, an exception from it reaches the caller, and the image goes
  // on needing its repaint.
  EXPECT_THROW(look(), std::bad_alloc);
  EXPECT_TRUE(image.needs_repaint()) << "nothing was shown";
  view.throws = false;
  look();
  EXPECT_EQ(view.copies_made, 3);
  EXPECT_FALSE(image.needs_repaint());
}

}  // namespace
}  // namespace vcl
