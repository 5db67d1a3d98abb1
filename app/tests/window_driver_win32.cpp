// The window suite's driver on Win32: real windows, messages and paints, run under Wine on
// the build machine.
#include <array>
#include <map>
#include <string>

#include "app/tests/main_form_layout.h"
#include "app/tests/window_driver.h"
#include "vcl/win32/win32_text.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "app/tests/win32_window.h"

#include <oleacc.h>

namespace window_suite {
namespace {

using win32_window::window_of;

// The paint messages the loop takes for each counted window.
std::map<HWND, int> paints_of;
// Installed exactly while paints_of has an entry: the first counter sets it, the last one to go
// removes it.
HHOOK paint_hook = nullptr;

// Runs for each message this thread's loop retrieves. Only PM_REMOVE counts, because a message
// peeked at and left in the queue comes by again. Windows without an entry in paints_of are passed
// over, and the message always goes on to the next hook.
LRESULT CALLBACK count_paints_of(int code, WPARAM w, LPARAM l) {
  const auto* message = reinterpret_cast<const MSG*>(l);
  if (code == HC_ACTION && w == PM_REMOVE && message->message == WM_PAINT) {
    const auto counted = paints_of.find(message->hwnd);
    if (counted != paints_of.end())
      ++counted->second;
  }
  return CallNextHookEx(nullptr, code, w, l);
}

// Counts by an entry in paints_of, keyed by window and started at zero, which the hook procedure
// raises. Copying is deleted because the destructor of a copy would erase the entry the other
// still reads.
class Win32PaintCount : public PaintCount {
 public:
  explicit Win32PaintCount(const vcl::TControl& view) : window_(window_of(&view)) {
    // The hook is set before the first entry is added, while the empty map still says there is
    // none. A null module with this thread's id limits it to the current thread.
    if (paints_of.empty())
      paint_hook = SetWindowsHookExW(WH_GETMESSAGE, count_paints_of, nullptr, GetCurrentThreadId());
    paints_of[window_] = 0;
  }
  Win32PaintCount(const Win32PaintCount&) = delete;
  Win32PaintCount& operator=(const Win32PaintCount&) = delete;
  ~Win32PaintCount() override {
    paints_of.erase(window_);
    // Checked after the erase, so the hook stays as long as another window is being counted.
    if (paints_of.empty())
      UnhookWindowsHookEx(paint_hook);
  }
  int paints() override { return paints_of[window_]; }

 private:
  HWND window_;
};

// The box being read, for the timer that reads it inside the box's own loop.
std::optional<ErrorBox>* box_being_read = nullptr;

void CALLBACK read_error_box(HWND, UINT, UINT_PTR timer, DWORD) {
  // A timer made by SetTimer repeats, so it is stopped first; otherwise it could fire again while
  // the box is still being read and closed.
  KillTimer(nullptr, timer);
  std::wstring caption, text;
  win32_window::read_and_close_error_box(caption, text);
  *box_being_read = ErrorBox{vcl::win32::narrow(caption), vcl::win32::narrow(text)};
}

// Presses and releases `key` on the focused window through the program's loop, which makes
// dialog keys of Tab and Enter and characters of the rest; with Shift held where `shifted`,
// as the loop reads the keyboard's state.
void press_key(WPARAM key, bool shifted, bool extended) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // Remembered so that only the Shift entry is put back after the loop has run.
  const BYTE shift_before = keys[VK_SHIFT];
  if (shifted) {
    // The high bit of a key's state byte marks it as held down. Posted messages do not change this
    // state, so the loop would otherwise see Tab without Shift.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
  }
  // Bit 24 of a key message's LPARAM marks an extended key, which is what tells the keypad's Enter
  // from the main one, as both are VK_RETURN.
  const LPARAM flags = extended ? LPARAM(1) << 24 : 0;
  // Posted rather than sent, so that the loop gets to translate them. Both go into the queue
  // before the loop runs, so the release goes to the window that had the focus at the press, even
  // when Tab then moves it. The low bits are a repeat count of 1; the top two bits of the release
  // say the key was down and is going up.
  PostMessageW(GetFocus(), WM_KEYDOWN, key, 1 | flags);
  PostMessageW(GetFocus(), WM_KEYUP, key, LPARAM(0xC0000001) | flags);
  win32_window::settle();
  if (shifted) {
    keys[VK_SHIFT] = shift_before;
    SetKeyboardState(keys);
  }
}

// Turns 0xRRGGBB into a COLORREF, which keeps red in the lowest byte: 0x112233 becomes 0x00332211.
COLORREF colour_ref(std::uint32_t rgb) {
  return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

// A screen reader announces a top-level window by the client area inside its frame.
Role role_of(const VARIANT& role, bool top_level) {
  // An accessible object may give its role as a string; only numeric roles are mapped.
  if (role.vt != VT_I4)
    return Role::other;
  switch (role.lVal) {
    case ROLE_SYSTEM_CLIENT:
      return top_level ? Role::window : Role::other;
    case ROLE_SYSTEM_GRAPHIC:
      return Role::graphic;
    case ROLE_SYSTEM_PUSHBUTTON:
      return Role::button;
    case ROLE_SYSTEM_TEXT:
      return Role::editable_text;
    default:
      return Role::other;
  }
}

// Drives the real windows behind the controls, by messages and window calls, and reads the answers
// back from the system. It keeps only the system colours to put back after a run; paint counts and
// the box being read are globals, because the system's callbacks carry no pointer to this object.
class Win32Driver : public Driver {
 public:
  std::string program_name() const override { return "window_suite_win32"; }

  void run_shown(const std::function<void()>& while_shown) override {
    win32_window::run_shown(while_shown);
    // System colours are shared by the whole desktop session, so those changed during the run are
    // put back once the form is done with.
    if (colours_before_) {
      SetSysColors(3, changed_colours, colours_before_->data());
      colours_before_.reset();
    }
  }

  void settle() override { win32_window::settle(); }

  // Sent, not posted: the click has been handled by the time this returns.
  void click(vcl::TControl& button) override { SendMessageW(window_of(&button), BM_CLICK, 0, 0); }

  void type(const vcl::TControl& memo, const std::string& text) override {
    for (const char c : text)
      SendMessageW(window_of(&memo), WM_CHAR, c == '\n' ? L'\r' : WPARAM(c), 1);
  }

  void press(Key key) override {
    switch (key) {
      case Key::tab:
        return press_key(VK_TAB, false, false);
      case Key::back_tab:
        return press_key(VK_TAB, true, false);
      case Key::space:
        return press_key(VK_SPACE, false, false);
      case Key::enter:
        return press_key(VK_RETURN, false, false);
      case Key::keypad_enter:
        return press_key(VK_RETURN, false, true);
    }
  }

  const vcl::TControl* focused() override {
    // GetFocus gives this thread's focus window. Null comes back when it is none of the controls
    // in the stored layout.
    for (const auto& [control, bounds] :
         main_form_layout::controls_at(form_layout::stored_layout)) {
      if (GetFocus() == window_of(control))
        return control;
    }
    return nullptr;
  }

  bool takes_focus(const vcl::TControl& control) override {
    // Reads the tab stop style, which is what dialog navigation goes by when Tab is pressed.
    return (GetWindowLongW(window_of(&control), GWL_STYLE) & WS_TABSTOP) != 0;
  }

  void user_places(vcl::TControl& form, const form_layout::Bounds& outer) override {
    // For a top-level window SetWindowPos takes the outer size, frame included, so the bounds need
    // no adjusting. SWP_NOZORDER makes it ignore the null insert-after window and keep the
    // stacking.
    SetWindowPos(window_of(&form), nullptr, outer.left, outer.top, outer.width, outer.height,
                 SWP_NOZORDER);
  }

  void user_maximizes(vcl::TControl& form, bool maximize) override {
    ShowWindow(window_of(&form), maximize ? SW_MAXIMIZE : SW_RESTORE);
  }

  bool maximized(const vcl::TControl& form) override { return IsZoomed(window_of(&form)) != 0; }

  Shown shown(vcl::TControl& view) override {
    win32_window::Painted points = win32_window::painted(&view);
    return {points.width, points.height, std::move(points.points)};
  }

  std::unique_ptr<PaintCount> count_paints(const vcl::TControl& view) override {
    return std::make_unique<Win32PaintCount>(view);
  }

  std::u16string text_shown(const vcl::TControl& control) override {
    wchar_t text[64];
    // The size includes the terminating null, so at most 63 characters come back and a longer text
    // is cut.
    GetWindowTextW(window_of(&control), text, 64);
    const std::wstring shown(text);
    // A wchar_t is one UTF-16 unit on Windows, so copying unit by unit converts the string.
    return {shown.begin(), shown.end()};
  }

  form_layout::Bounds bounds_shown(const vcl::TControl& control) override {
    HWND window = window_of(&control);
    // A window without a parent is measured with its frame; a control by its place in its parent.
    const win32_window::Box box = GetParent(window) == nullptr
                                      ? win32_window::outer_box(window)
                                      : win32_window::bounds_in_parent(window);
    return {int(box.left), int(box.top), int(box.right - box.left), int(box.bottom - box.top)};
  }

  bool visible(const vcl::TControl& form) override {
    return IsWindowVisible(window_of(&form)) != 0;
  }

  FontShown font_shown(const vcl::TControl& control) override {
    HWND window = window_of(&control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    // A window answers null when it uses the system font, and the result then stays at its
    // defaults.
    if (font == nullptr)
      return {};
    HDC dc = GetDC(window);
    // Metrics and face name describe the font selected into the device context, so the font goes
    // in first and the old one is put back before the release.
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t face[LF_FACESIZE]{};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // Cell height less internal leading is the character height, the measure a negative font
    // height asks for: a cell of 16 with 3 of leading gives 13.
    return {vcl::win32::narrow(face), int(metrics.tmHeight - metrics.tmInternalLeading)};
  }

  // The form by what it paints; a control by the brush and the text colour its form gives it
  // to paint with.
  ColoursShown colours_shown(const vcl::TControl& control) override {
    HWND window = window_of(&control);
    // The form stands in for its own parent, so form == window below marks the case of the form
    // itself.
    HWND form = GetParent(window) != nullptr ? GetParent(window) : window;
    wchar_t window_class[16];
    GetClassNameW(window, window_class, 16);
    // Edit boxes and buttons ask their parent for colours with messages of their own; the rest use
    // the static one. Class names are compared without regard to case.
    const UINT asked = lstrcmpiW(window_class, L"Edit") == 0     ? WM_CTLCOLOREDIT
                       : lstrcmpiW(window_class, L"Button") == 0 ? WM_CTLCOLORBTN
                                                                 : WM_CTLCOLORSTATIC;
    HDC dc = GetDC(window);
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(form, asked, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    // The handler answers with a brush and sets the text colour on the device context, so the
    // colour must be read before the context is released.
    const COLORREF text = GetTextColor(dc);
    ReleaseDC(window, dc);
    LOGBRUSH described{};
    EXPECT_TRUE(brush != nullptr && GetObjectW(brush, sizeof described, &described))
        << control.Name << " has no brush of its own";
    // The form's background is its painted point (2, 2), which no control may cover; a control's
    // is the colour of the brush it was given.
    const std::uint32_t background = form == window ? win32_window::painted(&control).at(2, 2)
                                                    : win32_window::as_painted(described.lbColor);
    return {background, win32_window::as_painted(text)};
  }

  // SetSysColors tells every top-level window, as a new scheme does.
  void change_desktop_colours(const DesktopColours& colours) override {
    // Saved only on the first change of a run, so a second change does not overwrite the original
    // colours.
    if (!colours_before_) {
      colours_before_.emplace();
      for (std::size_t i = 0; i < 3; ++i)
        (*colours_before_)[i] = GetSysColor(changed_colours[i]);
    }
    // In the same order as changed_colours, since SetSysColors pairs the two arrays by index.
    const COLORREF after[] = {colour_ref(colours.button_face), colour_ref(colours.window),
                              colour_ref(colours.window_text)};
    SetSysColors(3, changed_colours, after);
  }

  Accessible accessible(const vcl::TControl& control) override {
    // COM must be initialised on the thread before its objects are used; being static, this
    // happens once, on the first call, and later calls check the same result.
    static const HRESULT apartment = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EXPECT_TRUE(SUCCEEDED(apartment));
    HWND window = window_of(&control);
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(&object)) != S_OK)
      return {};
    VARIANT self{};
    // CHILDID_SELF asks about the object itself rather than one of its children.
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    BSTR name = nullptr;
    Accessible found;
    if (object->get_accRole(self, &role) == S_OK)
      found.role = role_of(role, GetParent(window) == nullptr);
    // An object without a name leaves the pointer null; SysFreeString accepts that, so the call
    // below needs no check.
    if (object->get_accName(self, &name) == S_OK && name != nullptr)
      found.name.assign(name, name + SysStringLen(name));
    SysFreeString(name);
    object->Release();
    return found;
  }

  // A thread timer fires in whatever loop runs once it is idle: the box's own.
  std::optional<ErrorBox> error_box_of(const std::function<void()>& action) override {
    std::optional<ErrorBox> read;
    box_being_read = &read;
    // Set before the action, which does not return while the box is open. With no window given,
    // the system picks the timer's id, which is needed to stop it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 0, read_error_box);
    action();
    // Without a box the timer is still running, and must be stopped before the pointer to this
    // frame's result is cleared; after a box it is already gone and this does nothing.
    KillTimer(nullptr, timer);
    box_being_read = nullptr;
    return read;
  }

 private:
  static constexpr int changed_colours[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOWTEXT};
  // In the order of changed_colours; empty while the system colours are unchanged.
  std::optional<std::array<COLORREF, 3>> colours_before_;
};

}  // namespace

Driver& driver() {
  static Win32Driver win32;
  return win32;
}

}  // namespace window_suite
