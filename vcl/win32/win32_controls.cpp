#include <new>

#include "vcl/core/button.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/form.h"
#include "vcl/core/icon.h"
#include "vcl/core/image.h"
#include "vcl/core/memo.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_accessible.h"
#include "vcl/win32/win32_form_window.h"
#include "vcl/win32/win32_native.h"
#include "vcl/win32/win32_session.h"
#include "vcl/win32/win32_text.h"

namespace vcl {
namespace {

HWND parent_window(const TControl& control) {
  if (control.Parent == nullptr)
    throw Exception("control " + control.Name + " has no parent to be shown on");
  return win32::native(*control.Parent).window;
}

template <typename Kind>
backend::Handle create_window(Kind& control, DWORD ex_style, const wchar_t* window_class,
                              DWORD style, HWND parent) {
  HINSTANCE instance = win32::require_session();
  backend::Handle handle(new backend::Native);
  handle->control = &control;
  // Made where the control already is, which the core then finds it at (set_bounds); text and
  // font follow from the core once the handle exists.
  handle->window =
      CreateWindowExW(ex_style, window_class, L"", style, control.Left, control.Top, control.Width,
                      control.Height, parent, nullptr, instance, nullptr);
  if (handle->window == nullptr)
    throw Exception("cannot create the window of " + control.Name);
  SetWindowLongPtrW(handle->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(handle.get()));
  return handle;
}

// Makes a system control's messages pass through `procedure` before the system's own.
void pass_through(backend::Native& n, WNDPROC procedure) {
  n.system_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(n.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// Puts `window`, and its label before it, right after `previous` in the order of siblings.
// A window already there stays: moving it would send its messages and redraw for nothing.
void place_after(HWND label, HWND previous, HWND window) {
  for (HWND moved : {label, window}) {
    if (moved == nullptr)
      continue;
    if (GetWindow(moved, GW_HWNDPREV) != previous)
      SetWindowPos(moved, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = moved;
  }
}

std::wstring window_text(HWND window) {
  std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

// Edit controls break lines with CR LF; the core with "\n".
std::string without_cr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r')
      out += c;
  }
  return out;
}

std::wstring with_crlf(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\n')
      out += L'\r';
    out += c;
  }
  return out;
}

HICON make_icon(const Rgba32Image& image) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image.width;
  header.bV5Height = -image.height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* points = nullptr;
  // Colours given as RGB need no device context.
  HBITMAP colour = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &points, nullptr, 0);
  if (colour == nullptr)
    return nullptr;
  auto* bgra = static_cast<std::uint8_t*>(points);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    bgra[i] = image.rgba[i + 2];
    bgra[i + 1] = image.rgba[i + 1];
    bgra[i + 2] = image.rgba[i];
    bgra[i + 3] = image.rgba[i + 3];
  }
  // With an alpha channel in the colour bitmap, the mask only has to exist.
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
  HICON icon = nullptr;
  if (mask != nullptr) {
    ICONINFO info{TRUE, 0, 0, mask, colour};
    icon = CreateIconIndirect(&info);
    DeleteObject(mask);
  }
  DeleteObject(colour);
  return icon;
}

LRESULT CALLBACK memo_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  backend::Native* n = win32::native_of(window);
  const LRESULT result = CallWindowProcW(n->system_procedure, window, message, w, l);
  if (message != WM_GETDLGCODE)
    return result;
  // A multi-line edit takes Tab as text; this text box leaves it to move the focus on. Nor
  // does Tab into it select its text, so that typing on adds to what is there.
  const auto* key = reinterpret_cast<const MSG*>(l);
  const bool tab = key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_TAB;
  return result & ~(DLGC_WANTTAB | DLGC_HASSETSEL | (tab ? DLGC_WANTALLKEYS : 0));
}

LRESULT CALLBACK button_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  backend::Native* n = win32::native_of(window);
  // As in a dialog box, the focused push button is the default one, which Enter clicks. When
  // the focus moves, the dialog manager takes the default style off every button, the newly
  // focused one too, and asks a window that is no dialog box in vain which button should have
  // it back: so the focused button keeps it.
  const auto set_style = [&](WPARAM style) {
    CallWindowProcW(n->system_procedure, window, BM_SETSTYLE, style, TRUE);
  };
  if (message == WM_SETFOCUS)
    set_style(BS_DEFPUSHBUTTON);
  else if (message == WM_KILLFOCUS)
    set_style(BS_PUSHBUTTON);
  else if (message == BM_SETSTYLE && GetFocus() == window && w == BS_PUSHBUTTON)
    w = BS_DEFPUSHBUTTON;
  else if (message == WM_GETOBJECT && static_cast<LONG>(l) == OBJID_CLIENT) {
    LRESULT answer = 0;
    events::guarded([&] {
      answer = win32::accessible_with_role(window, w, ROLE_SYSTEM_PUSHBUTTON,
                                           std::get<TButton*>(n->control)->Caption.get());
    });
    if (answer != 0)
      return answer;
  }
  return CallWindowProcW(n->system_procedure, window, message, w, l);
}

}  // namespace

void win32::set_window_icon(TForm& form, const TIcon& icon) {
  backend::Native& n = win32::native(form);
  HICON created = make_icon(icon.image());
  if (created == nullptr)
    throw std::bad_alloc();
  SendMessageW(n.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(created));
  SendMessageW(n.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(created));
  if (n.icon != nullptr)
    DestroyIcon(n.icon);
  n.icon = created;
}

namespace backend {

void destroy(Native* n) {
  if (n->window != nullptr && IsWindow(n->window)) {
    // Its core control is being destroyed: no message may reach it any more.
    if (n->system_procedure != nullptr)
      SetWindowLongPtrW(n->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(n->system_procedure));
    SetWindowLongPtrW(n->window, GWLP_USERDATA, 0);
    DestroyWindow(n->window);
  }
  if (n->label != nullptr && IsWindow(n->label))
    DestroyWindow(n->label);
  if (n->font != nullptr)
    DeleteObject(n->font);
  if (n->background != nullptr)
    DeleteObject(n->background);
  if (n->icon != nullptr)
    DestroyIcon(n->icon);
  delete n;
}

Handle create_form(TForm& form) {
  // A sizeable frame with a system menu and minimize and maximize boxes; the children are
  // not painted over.
  return create_window(form, WS_EX_CONTROLPARENT, win32::form_class,
                       WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr);
}

Handle create_image(TImage& image) {
  return create_window(image, 0, win32::image_class, WS_CHILD | WS_VISIBLE, parent_window(image));
}

Handle create_button(TButton& button) {
  Handle handle =
      create_window(button, 0, L"BUTTON", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                    parent_window(button));
  pass_through(*handle, button_procedure);
  return handle;
}

Handle create_memo(TMemo& memo) {
  // Wraps at its width, no scroll bars; Return starts a new line.
  Handle handle = create_window(
      memo, WS_EX_CLIENTEDGE, L"EDIT",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
      parent_window(memo));
  pass_through(*handle, memo_procedure);
  // Screen readers name a text box by the label before it; this one has its name and is never
  // shown, and as a static control it takes no focus.
  handle->label =
      CreateWindowExW(0, L"STATIC", win32::wide(memo.Name).c_str(), WS_CHILD, 0, 0, 0, 0,
                      parent_window(memo), nullptr, win32::require_session(), nullptr);
  if (handle->label == nullptr)
    throw Exception("cannot create the label of " + memo.Name);
  HWND previous = GetWindow(handle->window, GW_HWNDPREV);
  place_after(handle->label, previous != nullptr ? previous : HWND_TOP, handle->window);
  return handle;
}

void set_bounds(TControl& control) {
  HWND window = win32::native(control).window;
  // A window's rectangle is its outer one, frame included, as a form's bounds are; a child's
  // is relative to its parent's client area. A window already there is not moved again: for a
  // form that would be one more request to the window manager.
  const int left = control.Left, top = control.Top, width = control.Width, height = control.Height;
  const RECT wanted{left, top, left + width, top + height};
  RECT outer;
  GetWindowRect(window, &outer);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&outer), 2);
  if (!EqualRect(&outer, &wanted))
    SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void set_text(TControl& control, const std::string& text) {
  const Native& n = win32::native(control);
  const std::wstring shown = win32::wide(text);
  SetWindowTextW(n.window,
                 (std::holds_alternative<TMemo*>(n.control) ? with_crlf(shown) : shown).c_str());
}

std::string get_text(const TMemo& memo) {
  return without_cr(win32::narrow(window_text(win32::native(memo).window)));
}

void set_font(TControl& control, const TFont& font) {
  Native& n = win32::native(control);
  // The stored height is the font's own: negative for the character height, positive for
  // the cell height, as CreateFont takes it. A missing face is replaced by the nearest one.
  HFONT created = CreateFontW(font.Height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                              (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                              (font.Style & fsStrikeOut) != 0, font.Charset, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                              win32::wide(font.Name).c_str());
  if (created == nullptr)
    throw EOutOfResources("not enough memory for the font of " + control.Name);
  // A window not on the screen yet is painted whole once it is: nothing to repaint now.
  SendMessageW(n.window, WM_SETFONT, reinterpret_cast<WPARAM>(created), IsWindowVisible(n.window));
  if (n.font != nullptr)
    DeleteObject(n.font);
  n.font = created;
  n.text_color = win32::colour_ref(font.Color);
}

void set_color(TControl& control, TColor color) {
  Native& n = win32::native(control);
  HBRUSH brush = CreateSolidBrush(win32::colour_ref(color));
  // The control keeps the brush it has.
  if (brush == nullptr)
    throw EOutOfResources("not enough memory for the colour of " + control.Name);
  if (n.background != nullptr)
    DeleteObject(n.background);
  n.background = brush;
  if (IsWindowVisible(n.window))
    InvalidateRect(n.window, nullptr, TRUE);
}

void set_tab_order(TControl& control, TControl& next) {
  // Tab follows the order of the sibling windows.
  const Native& n = win32::native(next);
  place_after(n.label, win32::native(control).window, n.window);
}

void show(TForm& form) {
  // Activated, the form gives the focus to its first control (WM_ACTIVATE). The loop paints
  // the window next, each control once as it now stands: painted here, the focused button
  // would be drawn again for its default frame.
  ShowWindow(win32::native(form).window, SW_SHOWNORMAL);
}

// Hidden, the form neither repaints where each control was as they go, nor passes the focus
// from one to the next.
void hide(TForm& form) {
  ShowWindow(win32::native(form).window, SW_HIDE);
}

void invalidate(TControl& control) {
  Native& n = win32::native(control);
  if (std::holds_alternative<TImage*>(n.control))
    win32::ask_for_update(n);
  else
    InvalidateRect(n.window, nullptr, FALSE);
}

}  // namespace backend
}  // namespace vcl
