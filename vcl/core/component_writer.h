#pragma once

#include <cstdint>
#include <vector>

#include "component.h"

namespace vcl {

// The binary form stream of `root` and the components it owns: every published property whose
// value differs from a new object's, or that its class always stores. A name too long for the
// stream raises EWriteError.
std::vector<std::uint8_t> WriteComponent(const TComponent& root);

}  // namespace vcl
