#include <variant>

#include "vcl/core/backend.h"
#include "vcl/core/button.h"
#include "vcl/core/form.h"
#include "vcl/core/image.h"
#include "vcl/core/memo.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_form_window.h"
#include "vcl/win32/win32_native.h"

namespace vcl {
namespace {

// The colour of the window's own background, and of its text, for WM_CTLCOLOR*.
LRESULT control_colours(HDC dc, HWND child) {
  backend::Native* n = win32::native_of(child);
  if (n == nullptr || n->background == nullptr)
    return 0;
  SetTextColor(dc, n->text_color);
  SetBkColor(dc, win32::colour_ref(std::visit([](auto* c) { return c->Color; }, n->control)));
  return reinterpret_cast<LRESULT>(n->background);
}

BOOL CALLBACK forward_message(HWND child, LPARAM message) {
  SendMessageW(child, UINT(message), 0, 0);
  return TRUE;
}

}  // namespace

LRESULT CALLBACK win32::form_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  backend::Native* n = native_of(window);
  if (n == nullptr)
    return DefWindowProcW(window, message, w, l);
  switch (message) {
    case WM_CLOSE:
      // The window only hides: the form owns it and destroys it with its handle.
      if (events::close_requested(*std::get<TForm*>(n->control)))
        ShowWindow(window, SW_HIDE);
      return 0;
    case WM_WINDOWPOSCHANGED:
      // The user's moves and sizes go back to the form; a maximized or minimized window keeps
      // the bounds it is restored to.
      if (IsWindowVisible(window) && !IsIconic(window) && !IsZoomed(window)) {
        RECT outer;
        GetWindowRect(window, &outer);
        events::form_moved(*std::get<TForm*>(n->control), outer.left, outer.top,
                           outer.right - outer.left, outer.bottom - outer.top);
      }
      break;
    case WM_ACTIVATE: {
      // As in a dialog box, the control that had the focus when the window went inactive has
      // it again when the window is active again, and the first in the tab order the first
      // time; the system would give it to the form itself, where no key reaches a control. So
      // the focus comes with the activation, whenever that is: another program's window may be
      // in front when this one is shown, and give way later.
      if (LOWORD(w) == WA_INACTIVE) {
        if (HWND focused = GetFocus(); focused != nullptr && IsChild(window, focused))
          n->focused = focused;
        break;
      }
      if (HIWORD(w) != 0)  // minimized
        break;
      HWND target = n->focused;
      if (target == nullptr || !IsChild(window, target) || !IsWindowVisible(target) ||
          !IsWindowEnabled(target))
        target = GetNextDlgTabItem(window, nullptr, FALSE);
      if (target == nullptr)
        break;
      SetFocus(target);
      return 0;
    }
    case WM_DPICHANGED: {
      // The window has come onto a monitor of another density; the system suggests its
      // rectangle there.
      const RECT& suggested = *reinterpret_cast<const RECT*>(l);
      events::density_changed(*std::get<TForm*>(n->control), HIWORD(w),
                              {suggested.left, suggested.top, suggested.right - suggested.left,
                               suggested.bottom - suggested.top});
      return 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
      // The common controls learn of new colours only from their top-level window.
      EnumChildWindows(window, forward_message, LPARAM(message));
      events::system_colors_changed(*std::get<TForm*>(n->control));
      break;
    case WM_ERASEBKGND: {
      // Without a brush, which set_color could not make and told, the form is left as it was.
      if (n->background == nullptr)
        break;
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(w), &client, n->background);
      return 1;
    }
    case WM_COMMAND: {
      backend::Native* child = l != 0 ? native_of(reinterpret_cast<HWND>(l)) : nullptr;
      if (child == nullptr)
        break;
      // A text box's text stays in its window, where the core asks for it.
      if (HIWORD(w) == BN_CLICKED) {
        if (TButton* const* button = std::get_if<TButton*>(&child->control)) {
          const win32::ViewUpdatesAfterEvent click;
          events::clicked(**button);
        }
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (LRESULT brush = control_colours(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l)))
        return brush;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace vcl
