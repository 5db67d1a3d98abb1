#pragma once

#include <string>

#include <windows.h>

#include <oleacc.h>

namespace vcl::win32 {

// The answer to WM_GETOBJECT for a control's client area: the system's own object for the
// window, given `role` (ROLE_SYSTEM_...) and `name`. A picture view, a window of a
// class of its own, is otherwise read as a plain client, as Wine's library reads a push button
// too. Zero where no object can be made, for the default answer.
LRESULT accessible_with_role(HWND window, WPARAM w, long role, const std::string& name);

}  // namespace vcl::win32
