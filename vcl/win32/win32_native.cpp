#include "vcl/core/exceptions.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_native.h"

namespace vcl {

backend::Native* win32::native_of(HWND window) {
  return reinterpret_cast<backend::Native*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

backend::Native& win32::native(const TControl& control) {
  if (control.handle() == nullptr || control.handle()->window == nullptr)
    throw Exception("control " + control.Name + " has no window");
  return *control.handle();
}

}  // namespace vcl
