// The points of an icon file's largest image as the core reads them, written as a PAM file
// (P7, RGB_ALPHA, rows top-down), for the page's build to scale into the icons a browser asks
// for. `icon_points IN.ico OUT.pam`
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "vcl/core/files.h"
#include "vcl/core/ico.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: icon_points IN.ico OUT.pam\n", stderr);
    return 2;
  }
  try {
    const vcl::Rgba32Image image = vcl::decode_ico(vcl::read_file(argv[1]));
    const std::string header = "P7\nWIDTH " + std::to_string(image.width) + "\nHEIGHT " +
                               std::to_string(image.height) +
                               "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    std::vector<std::uint8_t> pam(header.begin(), header.end());
    pam.insert(pam.end(), image.rgba.begin(), image.rgba.end());
    vcl::write_file(argv[2], pam);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
