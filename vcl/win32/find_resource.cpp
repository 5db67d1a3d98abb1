#include <windows.h>

#include <string>

#include "vcl/core/resources.h"

namespace vcl {

std::span<const std::uint8_t> FindResourceData(std::string_view name) {
  const std::string zero_terminated(name);
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceA(module, zero_terminated.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (found == nullptr)
    return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (data == nullptr)
    return {};
  // Resource memory lives as long as the module; nothing is to be freed.
  return {static_cast<const std::uint8_t*>(data), SizeofResource(module, found)};
}

}  // namespace vcl
