#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "vcl/core/exceptions.h"
#include "vcl/core/graphics.h"

namespace vcl {
namespace {

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() {
    bitmap.SetSize(4, 3);
    bitmap.OnChange = [this](TObject*) { ++changes; };
    bitmap.take_change();  // the resize above is not what the tests count
  }
  TBitmap bitmap;
  int changes = 0;
};

// A canvas taken once keeps drawing on its own bitmap's current points, whatever replaced them.
TEST_F(CanvasTest, DrawsOnItsOwnBitmapThroughResizeLoadAndAssign) {
  TCanvas* canvas = bitmap.Canvas;
  bitmap.SetSize(6, 5);
  canvas->Pixels[5][4] = RGB(1, 2, 3);
  EXPECT_EQ(bitmap.pixel(5, 4), RGB(1, 2, 3)) << "after a resize";

  TBitmap other;
  other.SetSize(2, 2);
  other.Canvas->Pixels[1][1] = clWhite;
  bitmap.LoadFromBytes(other.SaveToBytes());
  canvas->Pixels[0][0] = RGB(4, 5, 6);
  EXPECT_EQ(bitmap.pixel(0, 0), RGB(4, 5, 6)) << "after a load";
  EXPECT_EQ(bitmap.pixel(1, 1), clWhite);

  other.Assign(bitmap);
  other.Canvas->Pixels[0][1] = RGB(7, 8, 9);
  canvas->Pixels[1][0] = RGB(10, 11, 12);
  EXPECT_EQ(other.pixel(0, 1), RGB(7, 8, 9));
  EXPECT_EQ(other.pixel(1, 0), clBlack) << "the source's canvas does not draw on the copy";
  EXPECT_EQ(bitmap.pixel(0, 1), clBlack) << "the copy's canvas does not draw on the source";
  EXPECT_EQ(bitmap.pixel(1, 0), RGB(10, 11, 12));
}

TEST_F(CanvasTest, ReadsBackTheExactColourWritten) {
  const TColor colours[] = {RGB(1, 2, 3),   RGB(255, 0, 0), RGB(0, 255, 0),
                            RGB(0, 0, 255), clWhite,        clBlack};
  for (const TColor c : colours) {
    bitmap.Canvas->Pixels[3][2] = c;
    EXPECT_EQ(bitmap.Canvas->Pixels[3][2], c);
  }
  // Stored as blue, green, red, like the file.
  bitmap.Canvas->Pixels[1][0] = RGB(10, 20, 30);
  EXPECT_EQ(bitmap.ScanLine(0)[3], 30);
  EXPECT_EQ(bitmap.ScanLine(0)[5], 10);
}

TEST_F(CanvasTest, WritesResolveSystemColours) {
  bitmap.Canvas->Pixels[0][0] = clBtnFace;
  EXPECT_EQ(bitmap.Canvas->Pixels[0][0], RGB(192, 192, 192));
}

// Both while no change is pending, when a write takes the telling way, and during a burst, when
// it takes the quick one. 0x55555556 points of three bytes are 2 bytes in 32 bits.
TEST_F(CanvasTest, OutsideTheBitmapReadsInvalidAndWritesNothing) {
  const int outside[][2] = {
      {-1, 0},          {0, -1},        {4, 0},         {0, 3},
      {0x5555'5556, 0}, {INT32_MAX, 0}, {0, INT32_MAX}, {INT32_MIN, INT32_MAX}};
  for (const bool pending : {false, true}) {
    if (pending)
      bitmap.Canvas->Pixels[0][0] = clWhite;
    const int changes_before = changes;
    const std::vector<std::uint8_t> before = bitmap.SaveToBytes();
    for (const auto& p : outside) {
      EXPECT_EQ(bitmap.Canvas->Pixels[p[0]][p[1]], clInvalid) << p[0] << "," << p[1];
      bitmap.Canvas->Pixels[p[0]][p[1]] = clWhite;
    }
    EXPECT_EQ(bitmap.SaveToBytes(), before) << "pending " << pending;
    EXPECT_EQ(changes, changes_before);
    EXPECT_EQ(bitmap.change_pending(), pending);
  }
}

TEST_F(CanvasTest, ABurstOfWritesTellsOnceUntilTheChangeIsTaken) {
  for (int x = 0; x < 4; ++x)
    bitmap.Canvas->Pixels[x][0] = clWhite;
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(bitmap.change_pending());
  bitmap.take_change();
  bitmap.Canvas->Pixels[0][1] = clWhite;
  EXPECT_EQ(changes, 2);
}

// Whoever shows the bitmap failed to take the change: the point stays written, and the next
// write tells again, so the points drawn from then on still reach the screen.
TEST_F(CanvasTest, AChangeThatFailedToBeToldIsToldAgain) {
  bitmap.OnChange = [this](TObject*) {
    if (++changes == 1)
      throw Exception("the view cannot be repainted");
  };
  EXPECT_THROW(bitmap.Canvas->Pixels[0][0] = clWhite, Exception);
  EXPECT_EQ(bitmap.Canvas->Pixels[0][0], clWhite);
  EXPECT_FALSE(bitmap.change_pending());
  bitmap.Canvas->Pixels[1][0] = clWhite;
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(bitmap.change_pending());
}

// While a change is pending, a write tests only the rows it may change quietly, so those rows
// must follow the size through every way of changing it: a write outside the new size changes
// nothing (and under the address sanitizer, reaches no memory), one inside tells nothing more.
TEST_F(CanvasTest, WritesWhileAChangeIsPendingFollowEveryChangeOfSize) {
  TBitmap small;
  small.SetSize(2, 1);
  TBitmap tall;
  tall.SetSize(4, 6);
  const struct {
    const char* way;
    std::function<void(TBitmap&)> change_size;
    int width, height;
  } ways[] = {
      {"SetSize smaller", [](TBitmap& b) { b.SetSize(2, 1); }, 2, 1},
      {"LoadFromBytes smaller", [&](TBitmap& b) { b.LoadFromBytes(small.SaveToBytes()); }, 2, 1},
      {"Assign smaller", [&](TBitmap& b) { b.Assign(small); }, 2, 1},
      {"SetSize taller", [](TBitmap& b) { b.SetSize(4, 6); }, 4, 6},
      {"Assign taller", [&](TBitmap& b) { b.Assign(tall); }, 4, 6},
  };
  for (const auto& way : ways) {
    bitmap.SetSize(4, 3);
    bitmap.Canvas->Pixels[3][2] = clWhite;
    ASSERT_TRUE(bitmap.change_pending());
    way.change_size(bitmap);
    ASSERT_TRUE(bitmap.change_pending()) << way.way;
    const int told = changes;
    const std::vector<std::uint8_t> before = bitmap.SaveToBytes();
    for (const auto& outside : {std::pair{0, way.height}, std::pair{way.width, 0}})
      bitmap.Canvas->Pixels[outside.first][outside.second] = clWhite;
    EXPECT_EQ(bitmap.SaveToBytes(), before) << way.way;
    bitmap.Canvas->Pixels[way.width - 1][way.height - 1] = RGB(1, 2, 3);
    EXPECT_EQ(bitmap.pixel(way.width - 1, way.height - 1), RGB(1, 2, 3)) << way.way;
    EXPECT_EQ(changes, told) << way.way;
  }
}

TEST_F(CanvasTest, ResizingKeepsTheCommonPoints) {
  bitmap.Canvas->Pixels[1][1] = RGB(7, 8, 9);
  bitmap.Canvas->Pixels[3][2] = clWhite;
  bitmap.SetSize(2, 5);
  EXPECT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(bitmap.Height(), 5);
  EXPECT_EQ(bitmap.Canvas->Pixels[1][1], RGB(7, 8, 9));
  EXPECT_EQ(bitmap.Canvas->Pixels[1][4], clBlack);
  EXPECT_EQ(bitmap.Canvas->Pixels[3][2], clInvalid);
}

TEST_F(CanvasTest, ASizeLargerThanABitmapHoldsIsRefusedAndChangesNothing) {
  bitmap.Canvas->Pixels[1][1] = RGB(7, 8, 9);
  bitmap.take_change();
  const std::vector<std::uint8_t> before = bitmap.SaveToBytes();
  // 65536 x 65536 x 3 bytes wraps to 0 in 32 bits; the others pass 4 GB by a little or a lot.
  const int sizes[][2] = {{65536, 65536}, {37838, 37838}, {INT32_MAX, 2}, {2, INT32_MAX}};
  for (const auto& size : sizes) {
    EXPECT_THROW(bitmap.SetSize(size[0], size[1]), EOutOfResources) << size[0] << " x " << size[1];
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 3);
  }
  EXPECT_EQ(bitmap.SaveToBytes(), before);
  EXPECT_EQ(changes, 1);  // the point's
}

TEST_F(CanvasTest, SavesAndLoadsThroughBmpBytes) {
  bitmap.Canvas->Pixels[2][1] = RGB(200, 100, 50);
  TBitmap copy;
  copy.LoadFromBytes(bitmap.SaveToBytes());
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_EQ(copy.Height(), 3);
  EXPECT_EQ(copy.Canvas->Pixels[2][1], RGB(200, 100, 50));
  EXPECT_EQ(copy.SaveToBytes(), bitmap.SaveToBytes());
}

}  // namespace
}  // namespace vcl
