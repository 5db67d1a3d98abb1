/*
 * Looks up resources linked into the executable by walking their table to the null name.
 */
#include "vcl/embedded/embedded_resources.h"

#include "vcl/core/identifier.h"
#include "vcl/core/resources.h"

namespace vcl {

std::span<const std::uint8_t> FindResourceData(std::string_view name) {
  for (const EmbeddedResource* r = vcl_embedded_resources; r->name != nullptr; ++r) {
    // The first match wins, and the span points at the linked data itself.
    if (same_identifier(r->name, name))
      return {r->data, r->size};
  }
  return {};
}

// Icons are linked in as the icon files themselves.
std::vector<std::uint8_t> FindIconResource(std::string_view name) {
  // An unknown name gives an empty vector.
  const std::span<const std::uint8_t> file = FindResourceData(name);
  return {file.begin(), file.end()};
}

}  // namespace vcl
