#include "ico.h"

#include <string>

#include "exceptions.h"
#include "icon_directory.h"
#include "little_endian.h"

namespace vcl {
namespace {

namespace dir = icon_directory;

constexpr std::size_t info_header_size = 40;

[[noreturn]] void fail(const std::string& what) {
  throw EInvalidGraphic("icon: " + what);
}

struct Entry {
  std::uint32_t offset;
  std::uint32_t size;
};

Entry choose_entry(std::span<const std::uint8_t> file) {
  if (file.size() < dir::header_size || load_u16(&file[0]) != 0 ||
      load_u16(&file[dir::type_at]) != 1)
    fail("not an icon file");
  const std::size_t count = load_u16(&file[dir::count_at]);
  if (count == 0)
    fail("the file holds no image");
  if (file.size() < dir::header_size + count * dir::file_entry_size)
    fail("the directory is cut short");
  Entry best{};
  long long best_rank = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = &file[dir::header_size + i * dir::file_entry_size];
    const long long width = entry[dir::width_at] == 0 ? 256 : entry[dir::width_at];
    const long long height = entry[dir::height_at] == 0 ? 256 : entry[dir::height_at];
    const long long rank = (width * height) << 8 | load_u16(entry + dir::bit_count_at);
    if (rank > best_rank) {
      best_rank = rank;
      best = {load_u32(entry + dir::offset_at), load_u32(entry + dir::byte_count_at)};
    }
  }
  if (static_cast<std::uint64_t>(best.offset) + best.size > file.size())
    fail("an image lies past the end of the file");
  return best;
}

// The image is a BITMAPINFOHEADER whose height counts the colour rows and then the mask rows,
// the colour table, the colour rows and a 1-bit mask (a 1 shows what is behind). Both sets of
// rows are bottom-up and padded to 4 bytes.

// An icon may hold a PNG file instead of a bitmap; this reader takes bitmaps only.
void refuse_png(std::span<const std::uint8_t> dib) {
  if (dib.size() >= 8 && dib[0] == 0x89 && dib[1] == 'P' && dib[2] == 'N' && dib[3] == 'G')
    fail("PNG images are not supported, only bitmaps");
}

struct DibHeader {
  std::uint32_t size;
  int width;
  int height;  // of the picture: half the stored height, which counts the mask rows too
  unsigned bits;
};

// BITMAPINFOHEADER: size, width, height, planes, bit count, compression, image size,
// horizontal and vertical density, colours used, colours important.
DibHeader read_header(std::span<const std::uint8_t> dib) {
  if (dib.size() < info_header_size || load_u32(&dib[0]) < info_header_size)
    fail("the image header is cut short");
  const auto width = static_cast<std::int32_t>(load_u32(&dib[4]));
  const auto double_height = static_cast<std::int32_t>(load_u32(&dib[8]));
  const unsigned bits = load_u16(&dib[14]);
  if (width <= 0 || width > 256 || double_height <= 0 || double_height > 512 ||
      double_height % 2 != 0) {
    fail("image size " + std::to_string(width) + " x " + std::to_string(double_height) +
         " is not that of an icon");
  }
  if (load_u32(&dib[16]) != 0)
    fail("compressed images are not supported");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    fail(std::to_string(bits) + " bits a point is not supported");
  return {load_u32(&dib[0]), width, double_height / 2, bits};
}

// How many colours the colour table holds: those a point can name, or fewer when the header
// says so. Points of more than 8 bits carry their colour themselves.
std::uint64_t palette_colours(std::span<const std::uint8_t> dib, const DibHeader& header) {
  if (header.bits > 8)
    return 0;
  const std::uint64_t used = load_u32(&dib[32]);
  const std::uint64_t possible = 1u << header.bits;
  return used == 0 || used > possible ? possible : used;
}

// Where the colour table, the colour rows and the mask rows begin, and a row's length in each.
struct DibLayout {
  std::span<const std::uint8_t> palette;  // 4 bytes a colour: blue, green, red, reserved
  std::size_t colours_at;
  std::size_t colour_stride;
  std::size_t masks_at;
  std::size_t mask_stride;
  bool has_mask;
};

DibLayout lay_out(std::span<const std::uint8_t> dib, const DibHeader& header) {
  const std::uint64_t colours = palette_colours(dib, header);
  const auto width = static_cast<std::uint64_t>(header.width);
  const auto height = static_cast<std::uint64_t>(header.height);
  const std::uint64_t colour_stride = (width * header.bits + 31) / 32 * 4;
  const std::uint64_t mask_stride = (width + 31) / 32 * 4;
  const std::uint64_t colours_at = header.size + colours * 4;
  const std::uint64_t masks_at = colours_at + colour_stride * height;
  if (masks_at > dib.size())
    fail("the image's points are cut short");
  // Every offset is inside the image from here on, so it fits a size_t on any build.
  return {dib.subspan(header.size, static_cast<std::size_t>(colours * 4)),
          static_cast<std::size_t>(colours_at), static_cast<std::size_t>(colour_stride),
          static_cast<std::size_t>(masks_at), static_cast<std::size_t>(mask_stride),
          // Some writers leave the mask off a 32-bit image, whose alpha then says it all.
          masks_at + mask_stride * height <= dib.size()};
}

void put_point(std::uint8_t* out, const std::uint8_t* bgr, std::uint8_t alpha) {
  out[0] = bgr[2];
  out[1] = bgr[1];
  out[2] = bgr[0];
  out[3] = alpha;
}

// A row of 1, 4 or 8 bits a point, each an index into the colour table, leftmost point in the
// highest bits.
void read_indexed_row(const std::uint8_t* row, int width, unsigned bits,
                      std::span<const std::uint8_t> palette, std::uint8_t* out) {
  const std::size_t colours = palette.size() / 4;
  const unsigned per_byte = 8 / bits;
  for (int x = 0; x < width; ++x) {
    const unsigned shift = 8 - bits * (1 + unsigned(x) % per_byte);
    const unsigned index = (row[unsigned(x) / per_byte] >> shift) & ((1u << bits) - 1);
    if (index >= colours)
      fail("a point names colour " + std::to_string(index) + " of " + std::to_string(colours));
    put_point(out + std::size_t(x) * 4, &palette[std::size_t{index} * 4], 255);
  }
}

// A row of 24 bits a point (blue, green, red) or 32 (and alpha).
void read_direct_row(const std::uint8_t* row, int width, unsigned bits, std::uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* bgr = row + std::size_t(x) * (bits / 8);
    put_point(out + std::size_t(x) * 4, bgr, bits == 32 ? bgr[3] : 255);
  }
}

bool has_alpha(const Rgba32Image& image) {
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 0)
      return true;
  }
  return false;
}

// The AND mask makes a point transparent where its bit is 1; without a mask every point shows.
void apply_mask(std::span<const std::uint8_t> dib, const DibLayout& layout, Rgba32Image& image) {
  for (int y = 0; y < image.height; ++y) {
    const std::size_t stored_row = static_cast<std::size_t>(image.height - 1 - y);
    const std::uint8_t* mask =
        layout.has_mask ? &dib[layout.masks_at + stored_row * layout.mask_stride] : nullptr;
    for (int x = 0; x < image.width; ++x) {
      const bool behind = mask != nullptr && (mask[x / 8] >> (7 - x % 8) & 1) != 0;
      image.rgba[(std::size_t(y) * image.width + x) * 4 + 3] = behind ? 0 : 255;
    }
  }
}

Rgba32Image decode_dib(std::span<const std::uint8_t> dib) {
  refuse_png(dib);
  const DibHeader header = read_header(dib);
  const DibLayout layout = lay_out(dib, header);
  const int width = header.width;
  const int height = header.height;
  Rgba32Image image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    const std::size_t stored_row = static_cast<std::size_t>(height - 1 - y);
    const std::uint8_t* row = &dib[layout.colours_at + stored_row * layout.colour_stride];
    std::uint8_t* out = &image.rgba[std::size_t(y) * width * 4];
    if (header.bits <= 8)
      read_indexed_row(row, width, header.bits, layout.palette, out);
    else
      read_direct_row(row, width, header.bits, out);
  }
  // A 32-bit image's alpha says what shows, unless it is zero everywhere: then it was written
  // for the mask alone, as every image of fewer bits is.
  if (header.bits != 32 || !has_alpha(image))
    apply_mask(dib, layout, image);
  return image;
}

}  // namespace

Rgba32Image decode_ico(std::span<const std::uint8_t> file) {
  const Entry entry = choose_entry(file);
  return decode_dib(file.subspan(entry.offset, entry.size));
}

}  // namespace vcl
