#pragma once

// The picture types, for code that draws: `Image1->Picture->Bitmap->Canvas->Pixels[x][y]`.
#include "bitmap.h"
#include "colors.h"
#include "picture.h"
