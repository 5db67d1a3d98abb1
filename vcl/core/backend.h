#pragma once

#include <memory>
#include <string>
#include <variant>

#include "colors.h"

namespace vcl {

class TButton;
class TControl;
class TFont;
class TForm;
class TIcon;
class TImage;
class TMemo;

// What the class library needs from a window system. Each backend (vcl/qt, vcl/win32,
// vcl/headless) defines these functions, and a program gets the backend it links: a program
// that opens no window links the headless one. Native objects are made only when a form is
// shown, after the stored form has set every property; each operation reads or writes the
// native object behind the core control it is given.
namespace backend {

// The connection to the window system. The backend holds it, with all of its state, from
// open_session to close_session; opening it while it is open, or closing it while it is
// closed, changes nothing.
void open_session();
void close_session() noexcept;

// The running executable's file name without its extension.
std::string program_name();
// The density of the screen forms are shown on, in device pixels; stored forms are laid out
// at 96.
int screen_pixels_per_inch();
// The colour the window system shows system colour `index` (a COLOR_* number) as; black for
// an index it does not know. Asked each time a system colour is used, so that it follows the
// desktop's scheme.
TColor system_color(int index);

// The window or widget behind one control.
struct Native;
// The kinds of control that have a native object, each as its core control. A native object
// knows its kind from the create_* operation that made it, so that an operation given a
// TControl does what that kind needs without asking the control's class.
using ControlOfKind = std::variant<TForm*, TImage*, TButton*, TMemo*>;
void destroy(Native* native);
struct NativeDestroyer {
  void operator()(Native* native) const { destroy(native); }
};
using Handle = std::unique_ptr<Native, NativeDestroyer>;

// A control's parent has its handle before the control's is made.
Handle create_form(TForm& form);
Handle create_image(TImage& image);
Handle create_button(TButton& button);
Handle create_memo(TMemo& memo);

// Bounds as the control holds them: relative to the parent's client area, or for a form its
// outer rectangle on the screen, frame and caption included.
void set_bounds(TControl& control);
// Lines of a text are separated by "\n".
void set_text(TControl& control, const std::string& text);
// The text in a text box's window, as the user left it: the memo's lines while it has one.
std::string get_text(const TMemo& memo);
void set_font(TControl& control, const TFont& font);
void set_color(TControl& control, TColor color);
// Makes `next` follow `control` when the user presses Tab.
void set_tab_order(TControl& control, TControl& next);
void set_icon(TForm& form, const TIcon& icon);
void show(TForm& form);
// Asks for the control to be painted again once the current event has returned.
void invalidate(TControl& control);

// Delivers the window system's events to the controls until quit_loop is called.
void run_loop();
void quit_loop();
// A modal error message box with an OK button.
void show_error(const std::string& caption, const std::string& message);

}  // namespace backend
}  // namespace vcl
