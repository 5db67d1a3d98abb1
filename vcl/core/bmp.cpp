#include "bmp.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "exceptions.h"
#include "little_endian.h"

namespace vcl {
namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::size_t info_header_size = 40;
constexpr std::uint32_t bi_rgb = 0;

[[noreturn]] void fail(const std::string& what) {
  throw EInvalidGraphic("bitmap: " + what);
}

std::string compression_name(std::uint32_t compression) {
  switch (compression) {
    case 1:
      return "BI_RLE8";
    case 2:
      return "BI_RLE4";
    case 3:
      return "BI_BITFIELDS";
    case 4:
      return "BI_JPEG";
    case 5:
      return "BI_PNG";
    case 6:
      return "BI_ALPHABITFIELDS";
    default:
      return "compression " + std::to_string(compression);
  }
}

// Rows are padded to a multiple of 4 bytes.
// Computed in 64 bits so that a hostile width cannot wrap around on a 32-bit build.
std::uint64_t row_stride(std::uint64_t width) {
  // Rounds the row's bits up to whole 32-bit words: 3 points are 72 bits, (72 + 31) / 32 = 3
  // words, so 12 bytes, of which 3 are padding.
  return (width * 24 + 31) / 32 * 4;
}

}  // namespace

std::uint64_t bmp_file_size(std::uint64_t width, std::uint64_t height) {
  // For 2 x 2 points the stride is 8, giving 54 + 16 = 70 bytes.
  return file_header_size + info_header_size + row_stride(width) * height;
}

Rgb24Image decode_bmp(std::span<const std::uint8_t> file) {
  // The 4 extra bytes are the info header's own size field, which is read before the full info
  // header is known to be present.
  if (file.size() < file_header_size + 4) {
    fail("file of " + std::to_string(file.size()) + " bytes is too short for a BMP header");
  }
  const std::uint8_t* p = file.data();
  if (p[0] != 'B' || p[1] != 'M')
    fail("not a BMP file (no 'BM' signature)");
  const std::uint32_t pixel_offset = load_u32(p + 10);

  // The info header is BITMAPINFOHEADER or a later one that extends it (V4, V5). The
  // 12-byte BITMAPCOREHEADER of OS/2 has another layout.
  const std::uint32_t header_size = load_u32(p + file_header_size);
  if (header_size < info_header_size) {
    fail("info header of " + std::to_string(header_size) + " bytes is not supported");
  }
  if (file.size() < file_header_size + info_header_size)
    fail("info header is cut short");
  const std::uint8_t* info = p + file_header_size;
  const auto width = static_cast<std::int32_t>(load_u32(info + 4));
  const auto stored_height = static_cast<std::int32_t>(load_u32(info + 8));
  const std::uint16_t bit_count = load_u16(info + 14);
  const std::uint32_t compression = load_u32(info + 16);

  if (bit_count != 24) {
    fail(std::to_string(bit_count) + " bits a point is not supported, only 24");
  }
  if (compression != bi_rgb)
    fail(compression_name(compression) + " is not supported, only BI_RGB");
  // Refusing zero here also keeps the stride above zero for the division further down.
  if (width <= 0)
    fail("width " + std::to_string(width) + " is not supported");
  // INT32_MIN has no positive counterpart, so std::abs could not negate it.
  if (stored_height == 0 || stored_height == INT32_MIN) {
    fail("height " + std::to_string(stored_height) + " is not supported");
  }

  // A positive height stores rows bottom-up, a negative one top-down.
  const bool bottom_up = stored_height > 0;
  const auto height = static_cast<std::size_t>(std::abs(stored_height));
  const std::uint64_t stride64 = row_stride(static_cast<std::uint64_t>(width));
  // Together with the next test, this proves that a longer info header also lies wholly within the
  // file.
  if (pixel_offset < file_header_size + static_cast<std::uint64_t>(header_size)) {
    fail("pixel offset " + std::to_string(pixel_offset) + " lies inside the headers");
  }
  // The first half keeps the subtraction from wrapping, and dividing avoids a product that could
  // overflow. With 100 bytes left and a stride of 12, at most 8 rows are accepted; the last row
  // needs its padding too.
  if (pixel_offset > file.size() || (file.size() - pixel_offset) / stride64 < height) {
    fail("pixel data of " + std::to_string(width) + " x " + std::to_string(height) +
         " points runs past the end of the file");
  }

  // Fits even a 32-bit size_t, since at least one whole row was just found to fit in the file.
  const auto stride = static_cast<std::size_t>(stride64);
  Rgb24Image image;
  image.width = width;
  image.height = static_cast<int>(height);
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  // Allocated only after the length test, so the size is bounded by the file actually given, not
  // by what its header claims.
  image.bgr.resize(row_bytes * height);
  for (std::size_t y = 0; y < height; ++y) {
    // With 3 rows stored bottom-up, image row 0 comes from stored row 2.
    const std::size_t stored_row = bottom_up ? height - 1 - y : y;
    const std::uint8_t* row = p + pixel_offset + stored_row * stride;
    // Copies the points alone; the padding up to the stride is left behind.
    std::copy(row, row + row_bytes, image.bgr.begin() + static_cast<std::ptrdiff_t>(y * row_bytes));
  }
  return image;
}

std::vector<std::uint8_t> encode_bmp(const Rgb24Image& image) {
  const auto width = static_cast<std::size_t>(image.width);
  const auto height = static_cast<std::size_t>(image.height);
  const auto stride = static_cast<std::size_t>(row_stride(width));
  const std::size_t pixel_offset = file_header_size + info_header_size;
  const auto file_size = static_cast<std::size_t>(bmp_file_size(width, height));

  // Sized at once and written in place: the padding at each row's end stays zero.
  std::vector<std::uint8_t> out(file_size);
  std::uint8_t* at = out.data();
  const auto put = [&at](std::uint64_t value, std::size_t size) {
    store_le(at, value, size);
    at += size;
  };
  // BITMAPFILEHEADER: signature, file size, two reserved words, offset of the points.
  put('B', 1);
  put('M', 1);
  put(file_size, 4);
  put(0, 4);
  put(pixel_offset, 4);
  // BITMAPINFOHEADER: size, width, height (positive: bottom-up), planes, bits a point,
  // compression, image size, resolution x and y (96 dots per inch), colours used, important.
  put(info_header_size, 4);
  put(width, 4);
  put(height, 4);
  put(1, 2);
  put(24, 2);
  put(bi_rgb, 4);
  put(stride * height, 4);
  put(3780, 4);
  put(3780, 4);
  put(0, 4);
  put(0, 4);

  const std::size_t row_bytes = width * 3;
  for (std::size_t stored_row = 0; stored_row < height; ++stored_row) {
    const auto row =
        image.bgr.begin() + static_cast<std::ptrdiff_t>((height - 1 - stored_row) * row_bytes);
    std::copy(row, row + static_cast<std::ptrdiff_t>(row_bytes),
              out.begin() + static_cast<std::ptrdiff_t>(pixel_offset + stored_row * stride));
  }
  return out;
}

}  // namespace vcl
