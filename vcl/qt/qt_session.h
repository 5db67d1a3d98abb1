#pragma once

namespace vcl::qt {

// Raises when no session is open: no widget may be made before the QApplication.
void require_session();

}  // namespace vcl::qt
