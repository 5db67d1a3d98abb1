#include "vcl/core/image.h"

#include <gtest/gtest.h>

#include "vcl/core/graphics.h"

namespace vcl {
namespace {

TEST(Image, DrawingOnItsPictureAsksForOneRepaint) {
  TImage image;
  image.Picture->Bitmap->SetSize(10, 10);
  image.repainted();
  EXPECT_FALSE(image.needs_repaint());

  for (int x = 0; x < 10; ++x)
    image.Picture->Bitmap->Canvas->Pixels[x][x] = clBlack;
  EXPECT_TRUE(image.needs_repaint());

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

  image.repainted();
  image.Picture->Bitmap->LoadFromBytes(other.Bitmap.SaveToBytes());
  EXPECT_TRUE(image.needs_repaint());
}

}  // namespace
}  // namespace vcl
