// The icon reader on any bytes: it reads an image of an icon's size or refuses the file.
#include <cstddef>
#include <cstdint>
#include <span>

#include "cmake/fuzz_target.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/ico.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vcl::Rgba32Image image;
  try {
    image = vcl::decode_ico(std::span(data, size));
  } catch (const vcl::EInvalidGraphic&) {
    return 0;
  }
  if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256)
    fuzz_failure("an icon image was read with a size no icon has");
  if (image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    fuzz_failure("an icon image has another number of points than its size");
  return 0;
}
