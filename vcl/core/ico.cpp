#include "ico.h"

#include <string>

#include "exceptions.h"
#include "little_endian.h"

namespace vcl {
namespace {

// ICONDIR: reserved 0, type 1 (icon), image count; then one 16-byte ICONDIRENTRY an image:
// width, height, colour count, reserved, planes, bit count, byte count, offset.
constexpr std::size_t directory_size = 6;
constexpr std::size_t entry_size = 16;
constexpr std::size_t info_header_size = 40;

[[noreturn]] void fail(const std::string& what) {
  throw EInvalidGraphic("icon: " + what);
}

struct Entry {
  std::uint32_t offset;
  std::uint32_t size;
};

Entry choose_entry(std::span<const std::uint8_t> file) {
  if (file.size() < directory_size || load_u16(&file[0]) != 0 || load_u16(&file[2]) != 1)
    fail("not an icon file");
  const std::size_t count = load_u16(&file[4]);
  if (count == 0)
    fail("the file holds no image");
  if (file.size() < directory_size + count * entry_size)
    fail("the directory is cut short");
  Entry best{};
  long long best_rank = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = &file[directory_size + i * entry_size];
    // A stored width or height of 0 means 256.
    const long long width = entry[0] == 0 ? 256 : entry[0];
    const long long height = entry[1] == 0 ? 256 : entry[1];
    const long long rank = (width * height) << 8 | load_u16(entry + 6);
    if (rank > best_rank) {
      best_rank = rank;
      best = {load_u32(entry + 12), load_u32(entry + 8)};
    }
  }
  if (static_cast<std::uint64_t>(best.offset) + best.size > file.size())
    fail("an image lies past the end of the file");
  return best;
}

// The image is a BITMAPINFOHEADER whose height counts the colour rows and then the mask rows,
// the colour table, the colour rows and a 1-bit mask (a 1 shows what is behind). Both sets of
// rows are bottom-up and padded to 4 bytes.
Rgba32Image decode_dib(std::span<const std::uint8_t> dib) {
  if (dib.size() >= 8 && dib[0] == 0x89 && dib[1] == 'P' && dib[2] == 'N' && dib[3] == 'G')
    fail("PNG images are not supported, only bitmaps");
  if (dib.size() < info_header_size || load_u32(&dib[0]) < info_header_size)
    fail("the image header is cut short");
  const std::uint32_t header_size = load_u32(&dib[0]);
  const auto width = static_cast<std::int32_t>(load_u32(&dib[4]));
  const auto double_height = static_cast<std::int32_t>(load_u32(&dib[8]));
  const unsigned bits = load_u16(&dib[14]);
  const std::uint32_t compression = load_u32(&dib[16]);
  if (width <= 0 || width > 256 || double_height <= 0 || double_height > 512 ||
      double_height % 2 != 0) {
    fail("image size " + std::to_string(width) + " x " + std::to_string(double_height) +
         " is not that of an icon");
  }
  if (compression != 0)
    fail("compressed images are not supported");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    fail(std::to_string(bits) + " bits a point is not supported");
  const int height = double_height / 2;

  std::uint64_t colours = 0;
  if (bits <= 8) {
    colours = load_u32(&dib[32]);
    if (colours == 0 || colours > (1u << bits))
      colours = 1u << bits;
  }
  const std::uint64_t colour_stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  const std::uint64_t mask_stride = (static_cast<std::uint64_t>(width) + 31) / 32 * 4;
  const std::uint64_t palette_at = header_size;
  const std::uint64_t colour_at = palette_at + colours * 4;
  const std::uint64_t mask_at = colour_at + colour_stride * static_cast<std::uint64_t>(height);
  const std::uint64_t end = mask_at + mask_stride * static_cast<std::uint64_t>(height);
  // Some writers leave the mask off a 32-bit image, whose alpha then says it all.
  const bool has_mask = end <= dib.size();
  if (mask_at > dib.size())
    fail("the image's points are cut short");
  // Every offset is inside the image from here on, so it fits a size_t on any build.
  const auto colours_from = static_cast<std::size_t>(colour_at);
  const auto masks_from = static_cast<std::size_t>(mask_at);
  const auto palette_from = static_cast<std::size_t>(palette_at);
  const auto colour_row = static_cast<std::size_t>(colour_stride);
  const auto mask_row = static_cast<std::size_t>(mask_stride);

  Rgba32Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  bool any_alpha = false;
  for (int y = 0; y < height; ++y) {
    const std::size_t stored_row = static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* row = &dib[colours_from + stored_row * colour_row];
    const std::uint8_t* mask = has_mask ? &dib[masks_from + stored_row * mask_row] : nullptr;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* out = &image.rgba[(std::size_t(y) * width + x) * 4];
      const std::uint8_t* bgr = nullptr;
      std::uint8_t alpha = 255;
      if (bits <= 8) {
        const unsigned per_byte = 8 / bits;
        const unsigned shift = 8 - bits * (1 + unsigned(x) % per_byte);
        const unsigned index = (row[unsigned(x) / per_byte] >> shift) & ((1u << bits) - 1);
        if (index >= colours)
          fail("a point names colour " + std::to_string(index) + " of " + std::to_string(colours));
        bgr = &dib[palette_from + std::size_t{index} * 4];
      } else {
        bgr = row + std::size_t(x) * (bits / 8);
        if (bits == 32) {
          alpha = bgr[3];
          any_alpha = any_alpha || alpha != 0;
        }
      }
      if (bits != 32 && mask != nullptr && (mask[x / 8] >> (7 - x % 8) & 1) != 0)
        alpha = 0;
      out[0] = bgr[2];
      out[1] = bgr[1];
      out[2] = bgr[0];
      out[3] = alpha;
    }
  }
  // A 32-bit image whose alpha is zero everywhere was written for the mask alone.
  if (bits == 32 && !any_alpha) {
    for (int y = 0; y < height; ++y) {
      const std::size_t stored_row = static_cast<std::size_t>(height - 1 - y);
      const std::uint8_t* mask = has_mask ? &dib[masks_from + stored_row * mask_row] : nullptr;
      for (int x = 0; x < width; ++x) {
        const bool behind = mask != nullptr && (mask[x / 8] >> (7 - x % 8) & 1) != 0;
        image.rgba[(std::size_t(y) * width + x) * 4 + 3] = behind ? 0 : 255;
      }
    }
  }
  return image;
}

}  // namespace

Rgba32Image decode_ico(std::span<const std::uint8_t> file) {
  const Entry entry = choose_entry(file);
  return decode_dib(file.subspan(entry.offset, entry.size));
}

}  // namespace vcl
