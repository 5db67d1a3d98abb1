#include <memory>

#include "vcl/core/backend.h"
#include "vcl/core/control.h"
#include "vcl/core/exceptions.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_form_window.h"
#include "vcl/win32/win32_image_view.h"
#include "vcl/win32/win32_native.h"
#include "vcl/win32/win32_session.h"
#include "vcl/win32/win32_text.h"

#include <commctrl.h>

namespace vcl {

namespace {

// The connection to the window system, with all of the backend's state.
struct Session {
  HINSTANCE instance = nullptr;
};

std::unique_ptr<Session> current;

void register_class(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, HCURSOR cursor) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  // Views repaint whole when resized; forms fill their own background.
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hCursor = cursor;
  window_class.lpszClassName = name;
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw Exception("cannot register the window class");
}

backend::ScreenRect work_area(const backend::ScreenRect& outer) {
  win32::require_session();
  const RECT wanted{outer.left, outer.top, outer.left + outer.width, outer.top + outer.height};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST), &info))
    return {};
  const RECT& area = info.rcWork;
  return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

}  // namespace

HINSTANCE win32::require_session() {
  if (current == nullptr)
    backend::raise_no_session();
  return current->instance;
}

namespace backend {

const Capabilities capabilities{
    .window_frame = true,
    .place_window = true,
    .work_area = work_area,
    .move_reports = true,
    .set_icon = win32::set_window_icon,
    .density_events = true,
    .colour_events = true,
};

void open_session() {
  if (current != nullptr)
    return;
  // The program's manifest names the common controls of version 6, whose buttons and text
  // boxes draw in the system's visual style; they replace the classic ones only once the
  // library is loaded and its classes registered.
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  auto session = std::make_unique<Session>();
  session->instance = GetModuleHandleW(nullptr);
  // Each load of a system cursor asks the window system for it again; it is the same one.
  HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  register_class(session->instance, win32::form_class, win32::form_procedure, arrow);
  register_class(session->instance, win32::image_class, win32::image_procedure, arrow);
  current = std::move(session);
}

void close_session() noexcept {
  current.reset();
}

std::string program_name() {
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = 0;
  while ((length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size())
    path.resize(path.size() * 2);
  path.resize(length);
  // The stem by hand: the filesystem library's paths would bring the locale machinery into
  // the exe for this one name.
  const std::size_t name = path.find_last_of(L"\\/") + 1;  // npos + 1 is 0
  const std::size_t dot = path.rfind(L'.');
  const std::size_t end = dot != std::wstring::npos && dot > name ? dot : path.size();
  return win32::narrow(path.substr(name, end - name));
}

int screen_pixels_per_inch() {
  win32::require_session();
  HDC screen = GetDC(nullptr);
  if (screen == nullptr)
    throw EOutOfResources("not enough memory to read the screen's density");
  const int density = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return density;
}

TColor system_color(int index) {
  // GetSysColor gives black for an index it does not know, as the core expects.
  return static_cast<TColor>(GetSysColor(index));
}

void run_loop() {
  win32::require_session();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, Shift+Tab and Space on a button work as in a dialog box.
    HWND top = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (top != nullptr && IsDialogMessageW(top, &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  events::loop_ended();
}

void quit_loop() {
  win32::require_session();
  PostQuitMessage(0);
}

void show_error(const std::string& caption, const std::string& message) {
  win32::require_session();
  const win32::ModalLoopInEvent box;
  // The application's handler writes what a box that cannot be made would have shown.
  if (MessageBoxW(GetActiveWindow(), win32::wide(message).c_str(), win32::wide(caption).c_str(),
                  MB_OK | MB_ICONERROR) == 0)
    throw EOutOfResources("not enough memory for the error box");
}

}  // namespace backend
}  // namespace vcl
