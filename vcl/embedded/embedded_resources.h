#pragma once

#include <cstddef>
#include <cstdint>

namespace vcl {

// One resource linked into the executable as data.
struct EmbeddedResource {
  const char* name;
  const std::uint8_t* data;
  std::size_t size;
};

// The program's resources, ended by an entry whose name is null. The program assembles the
// table together with the data (resources/embedded_resources.S.in), so its name is not mangled.
extern "C" const EmbeddedResource vcl_embedded_resources[];

}  // namespace vcl
