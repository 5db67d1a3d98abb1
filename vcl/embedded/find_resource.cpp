/*
 * Looks up linked resources by name in a table whose length is given by a count.
 */
#include "vcl/core/identifier.h"
#include "vcl/core/resources.h"
#include "vcl/embedded/embedded_resources.h"

namespace vcl {

std::span<const std::uint8_t> FindResourceData(std::string_view name) {
  for (std::size_t i = 0; i < embedded_resource_count; ++i) {
    // The first match wins, and the result is a view of the table's data, not a copy.
    if (same_identifier(embedded_resources[i].name, name)) {
      return {embedded_resources[i].data, embedded_resources[i].size};
    }
  }
  return {};
}

// Icons are linked in as the icon files themselves.
std::vector<std::uint8_t> FindIconResource(std::string_view name) {
  // An unknown name yields an empty vector.
  const std::span<const std::uint8_t> file = FindResourceData(name);
  return {file.begin(), file.end()};
}

}  // namespace vcl
