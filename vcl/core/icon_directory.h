#pragma once

#include <cstddef>

// The directory at the start of an icon file, every number little-endian:
//   ICONDIR        reserved 0 (WORD), type 1 for icons (WORD), image count (WORD)
//   ICONDIRENTRY   one an image: width, height, colour count, reserved (a byte each; a width
//                  or height of 0 means 256), planes (WORD), bit count (WORD), the image's
//                  byte count (DWORD) and its offset in the file (DWORD)
// A program's icon resource keeps the same directory as a group resource whose entries end,
// in place of the offset, with the WORD number of the image's own resource.
namespace vcl::icon_directory {

inline constexpr std::size_t header_size = 6;
inline constexpr std::size_t type_at = 2;
inline constexpr std::size_t count_at = 4;

inline constexpr std::size_t file_entry_size = 16;
inline constexpr std::size_t group_entry_size = 14;
// Within an entry:
inline constexpr std::size_t width_at = 0;
inline constexpr std::size_t height_at = 1;
inline constexpr std::size_t bit_count_at = 6;
inline constexpr std::size_t byte_count_at = 8;
inline constexpr std::size_t offset_at = 12;       // in a file's entry
inline constexpr std::size_t resource_id_at = 12;  // in a group resource's entry

}  // namespace vcl::icon_directory
