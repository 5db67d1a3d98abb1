// Writes the built-in chart picture: 335 x 580 points, every one white. Run as
// `make_chart_picture OUT.bmp`.
#include <cstdio>
#include <exception>

#include "vcl/core/bmp.h"
#include "vcl/core/files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.bmp\n", argv[0]);
    return 2;
  }
  const vcl::Rgb24Image white{335, 580, std::vector<std::uint8_t>(335 * 580 * 3, 255)};
  try {
    vcl::write_file(argv[1], vcl::encode_bmp(white));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
