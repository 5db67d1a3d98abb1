#include <windows.h>

#include <string>

#include "vcl/core/icon_directory.h"
#include "vcl/core/little_endian.h"
#include "vcl/core/resources.h"

namespace vcl {
namespace {

std::span<const std::uint8_t> load_resource(LPCSTR name, LPCSTR type) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceA(module, name, type);
  if (found == nullptr)
    return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (data == nullptr)
    return {};
  // Resource memory lives as long as the module; nothing is to be freed.
  return {static_cast<const std::uint8_t*>(data), SizeofResource(module, found)};
}

}  // namespace

std::span<const std::uint8_t> FindResourceData(std::string_view name) {
  const std::string zero_terminated(name);
  return load_resource(zero_terminated.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
}

// The resource compiler splits an icon file into a group resource, which is the file's
// directory with each entry's offset replaced by a 2-byte resource number
// (icon_directory.h), and one image resource an entry. The file is put back together from them.
std::vector<std::uint8_t> FindIconResource(std::string_view name) {
  const std::string zero_terminated(name);
  const std::span<const std::uint8_t> group =
      load_resource(zero_terminated.c_str(), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  namespace dir = icon_directory;
  if (group.size() < dir::header_size)
    return {};
  const std::size_t count = load_u16(&group[dir::count_at]);
  if (group.size() < dir::header_size + count * dir::group_entry_size)
    return {};

  std::vector<std::uint8_t> file(group.begin(), group.begin() + dir::header_size);
  std::vector<std::span<const std::uint8_t>> images;
  std::size_t offset = dir::header_size + count * dir::file_entry_size;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = &group[dir::header_size + i * dir::group_entry_size];
    const std::uint16_t id = load_u16(entry + dir::resource_id_at);
    const std::span<const std::uint8_t> image =
        load_resource(MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));  // RT_ICON
    if (image.empty())
      return {};
    // Size, colours, planes and bit count as they are, then the byte count and the offset.
    file.insert(file.end(), entry, entry + dir::byte_count_at);
    append_le(file, image.size(), 4);
    append_le(file, offset, 4);
    offset += image.size();
    images.push_back(image);
  }
  for (const std::span<const std::uint8_t> image : images)
    file.insert(file.end(), image.begin(), image.end());
  return file;
}

}  // namespace vcl
