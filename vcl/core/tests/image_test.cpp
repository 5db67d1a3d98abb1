/*
 * Checks when a TImage asks to be painted again as its picture changes. A test clears the request
 * with repainted(), changes the bitmap by drawing, Assign or LoadFromBytes, and reads
 * needs_repaint(). The last test swaps the bitmap's OnChange handler to show that the request does
 * not hang on that one call.
 */
#include "vcl/core/image.h"

#include <gtest/gtest.h>

#include "vcl/core/exceptions.h"
#include "vcl/core/graphics.h"

namespace vcl {
namespace {

TEST(Image, DrawingOnItsPictureAsksForOneRepaint) {
  TImage image;
  image.Picture->Bitmap->SetSize(10, 10);
  // Clears what the sizing may have asked for, so that the drawing below is measured alone.
  image.repainted();
  EXPECT_FALSE(image.needs_repaint());

  for (int x = 0; x < 10; ++x)
    image.Picture->Bitmap->Canvas->Pixels[x][x] = clBlack;
  EXPECT_TRUE(image.needs_repaint());

  // One repaint answers all ten points.
  image.repainted();
  EXPECT_FALSE(image.needs_repaint());
  image.Picture->Bitmap->Canvas->Pixels[0][0] = clWhite;
  EXPECT_TRUE(image.needs_repaint()) << "a change after the repaint must ask again";
}

TEST(Image, AssigningOrLoadingThePictureAsksForARepaint) {
  TImage image;
  TPicture other;
  other.Bitmap.SetSize(5, 5);
  other.Bitmap.Canvas->Pixels[4][4] = clWhite;
  image.Picture->Assign(other);
  EXPECT_TRUE(image.needs_repaint());
  EXPECT_EQ(image.Picture->Bitmap->Canvas->Pixels[4][4], clWhite);
  other.Bitmap.Canvas->Pixels[4][4] = clBlack;
  EXPECT_EQ(image.Picture->Bitmap->Canvas->Pixels[4][4], clWhite) << "a copy, not a share";

  // Clears the request left by Assign, so that the next one can come only from the loading.
  image.repainted();
  image.Picture->Bitmap->LoadFromBytes(other.Bitmap.SaveToBytes());
  EXPECT_TRUE(image.needs_repaint());
}

// The view repaints what was drawn even when someone else took the picture's change, or the
// telling failed: either way the bitmap has told of more changes than the view has shown.
TEST(Image, AChangeTakenElsewhereOrFailedToBeToldStillAsksForARepaint) {
  TImage image;
  TBitmap& bitmap = image.Picture.Bitmap;
  bitmap.SetSize(4, 4);
  // Kept before the loop replaces the handler, because the first case still passes the change on
  // to the view.
  const TNotifyEvent to_view = bitmap.OnChange;
  const struct {
    const char* what;
    TNotifyEvent on_change;
    bool fails;
  } cases[] = {
      {"taken by another",
       [&](TObject* sender) {
         to_view(sender);
         bitmap.take_change();
       },
       false},
      {"failed", [](TObject*) { throw Exception("the view cannot be told"); }, true},
  };
  for (const auto& c : cases) {
    image.repainted();
    bitmap.OnChange = c.on_change;
    // Both cases draw the same point white, so the second relies on OnChange being called for a
    // colour already there.
    const auto draw = [&] { bitmap.Canvas->Pixels[1][1] = clWhite; };
    if (c.fails)
      EXPECT_THROW(draw(), Exception) << c.what;
    else
      draw();
    EXPECT_FALSE(bitmap.change_pending()) << c.what;
    EXPECT_TRUE(image.needs_repaint()) << c.what;
    image.repainted();
    EXPECT_FALSE(image.needs_repaint()) << c.what;
  }
}

}  // namespace
}  // namespace vcl
