#pragma once

#include <cstdint>
#include <span>

#include "component.h"

namespace vcl {

// Builds `root`'s components from a binary form stream whose root object is of root's class:
// sets root's properties, creates each stored component (owned by root, parented by the object
// it is stored in), fills root's published fields and connects events to its published
// methods. On failure it raises EReadError saying what and where, and the components it made
// are freed.
void ReadComponent(TComponent& root, std::span<const std::uint8_t> stream);

}  // namespace vcl
