#pragma once

#include <windows.h>

namespace vcl::win32 {

// Raises when no session is open: no window may be made before the window classes exist.
HINSTANCE require_session();

}  // namespace vcl::win32
