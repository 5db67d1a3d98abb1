#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace formc {

// The form stream inside the bytes of a form file, told apart by the first bytes: a bare
// "TPF0" stream, or a binary .dfm that wraps the stream in a resource header. None for a text
// form. A damaged resource header raises vcl::EReadError naming the offset.
std::optional<std::span<const std::uint8_t>> binary_form_stream(std::span<const std::uint8_t> file);

}  // namespace formc
