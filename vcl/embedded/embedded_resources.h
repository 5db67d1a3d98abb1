#pragma once

#include <cstddef>
#include <cstdint>

namespace vcl {

// The resources linked into the executable, in a table that the build generates.
struct EmbeddedResource {
  const char* name;
  const std::uint8_t* data;
  std::size_t size;
};

extern const EmbeddedResource embedded_resources[];
extern const std::size_t embedded_resource_count;

}  // namespace vcl
