// The BMP reader on any bytes: it reads a bitmap or refuses the file, and a bitmap it read is
// saved as a file that reads back to the same points.
#include <cstddef>
#include <cstdint>
#include <span>

#include "cmake/fuzz_target.h"
#include "vcl/core/bitmap.h"
#include "vcl/core/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vcl::TBitmap bitmap;
  try {
    bitmap.LoadFromBytes(std::span(data, size));
  } catch (const vcl::EInvalidGraphic&) {
    return 0;
  }
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
    fuzz_failure("a bitmap was read without points");
  // Saving writes every point and the size, so reading back the same points and size is
  // saving the same file again.
  const std::vector<std::uint8_t> saved = bitmap.SaveToBytes();
  vcl::TBitmap again;
  again.LoadFromBytes(saved);
  if (again.SaveToBytes() != saved)
    fuzz_failure("a saved bitmap reads back as another picture");
  return 0;
}
