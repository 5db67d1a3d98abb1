#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vcl {

// The bytes of the data resource `name` built into the program (an RCDATA resource on Windows,
// data linked into the executable elsewhere); empty when there is none. Names compare without
// regard to case, as Windows looks them up.
std::span<const std::uint8_t> FindResourceData(std::string_view name);

// The icon resource `name` as the bytes of an icon file; empty when there is none.
std::vector<std::uint8_t> FindIconResource(std::string_view name);

}  // namespace vcl
