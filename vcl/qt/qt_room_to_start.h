#pragma once

namespace vcl::qt {

// Makes sure, before Qt starts, that it will have what it cannot do without once started: the
// threads it starts for the window and the address space it maps. Raises EOutOfResources,
// naming what ran short, otherwise.
void require_room_to_start();

}  // namespace vcl::qt
