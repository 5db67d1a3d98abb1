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

// The whole contract between the class library and a window system. A window backend (vcl/qt,
// vcl/win32, vcl/web, vcl/headless) defines struct Native and the functions of namespace backend,
// each called by the core at the time its comment gives, and calls those of namespace events when
// its window system reports what they are for. Besides this header it reads the core controls it is
// given (control.h, form.h, button.h, memo.h, image.h, font.h, icon.h): their bounds, names and
// class, and a picture view's bitmap (bitmap.h: rows top-down, three bytes a point, blue, green,
// red), with which of its rows to bring up to date in a copy the view paints from (screen_copy.h).
// A program gets the backend it links, chosen in vcl/backends.cmake, which also gives the way its
// executable carries the program's resources (resources.h). A program that opens no window links
// the headless backend, which does exactly what this header asks and no more, and shows a test
// posting the window system's events through namespace events.
//
// Native objects are made only when a form is shown, after the stored form has set every
// property; each operation reads or writes the native object behind the core control it is
// given. Everything runs on the one GUI thread, inside the window system's loop once the form
// is shown.
namespace backend {

// The connection to the window system. The backend holds it, with all of its state, from
// open_session to close_session; opening it while it is open, or closing it while it is
// closed, changes nothing. The core opens it in Application->Initialize, once the
// application's title is set, and closes it once it has destroyed every form's native
// objects: when the loop ends, when showing the main form fails, and at exit.
// Where no window system can be reached (no display named, or none at the name), open_session
// raises an Exception that says so, beginning "cannot open a display", and why; the program's
// handler writes it to the error stream after the title and a colon, and the program exits
// with code 1. A window system that ends the program itself when it cannot connect is held to
// the same: the backend writes that line itself, title first, and exits with code 1.
void open_session();
void close_session() noexcept;

// The program's name as the window system knows it (a desktop program's executable file name
// without its extension): the application's title unless the program gives one. Asked before
// open_session, so it needs no session.
std::string program_name();
// The density of the screen forms are shown on, in device pixels; stored forms are laid out
// at 96. Asked as a form's native objects are about to be made, to scale the form to it.
int screen_pixels_per_inch();
// The colour the window system shows system colour `index` (a COLOR_* number) as; black for
// an index it does not know. Asked each time a system colour is used, so that it follows the
// desktop's scheme.
TColor system_color(int index);

// A rectangle on the screen, in device pixels.
struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The window or widget behind one control.
struct Native;
// The kinds of control that have a native object, each as its core control. A native object
// knows its kind from the create_* operation that made it, so that an operation given a
// TControl does what that kind needs without asking the control's class.
using ControlOfKind = std::variant<TForm*, TImage*, TButton*, TMemo*>;
// Destroys a native object and its window when its control's handle goes: when the form is
// taken off the screen or the control is destroyed. A form's controls' go before the form's.
void destroy(Native* native);
struct NativeDestroyer {
  void operator()(Native* native) const { destroy(native); }
};
using Handle = std::unique_ptr<Native, NativeDestroyer>;

// Made as the form is about to be shown: the form's first, then each of its controls', so that
// a control's parent has its handle before the control's is made. The core then gives each
// new native object its bounds, font and colour, and its text where the control shows one
// (set_text), and once all of a form's are made, their tab order. The picture view paints
// its picture (TImage::Picture.Bitmap) at natural size from its top-left corner, clipped to
// its bounds, whenever the window system asks, and calls TImage::repainted (below).
Handle create_form(TForm& form);
Handle create_image(TImage& image);
Handle create_button(TButton& button);
Handle create_memo(TMemo& memo);

// Bounds as the control holds them: relative to the parent's client area, or for a form its
// outer rectangle on the screen, frame and caption included. Again whenever the program
// changes them: once for each of the four set, and once for a SetBounds however many it moves.
void set_bounds(TControl& control);
// A form's or a button's caption, or a text box's lines, which are separated by "\n". Again
// whenever the program sets them.
void set_text(TControl& control, const std::string& text);
// The text in a text box's window, as the user left it: the memo's lines while it has one.
// The core asks for it whenever it reads them, and before the native object is destroyed to
// keep them, so the backend tells of no edit.
std::string get_text(const TMemo& memo);
// The font and colour the control draws with. Again, both, when the form is laid out for
// another density or the desktop's colours change (the colours may be system colours), once
// the backend has called events::density_changed or events::system_colors_changed.
void set_font(TControl& control, const TFont& font);
void set_color(TControl& control, TColor color);
// Makes `next` follow `control` when the user presses Tab.
void set_tab_order(TControl& control, TControl& next);
// Puts the form on the screen, its controls with it.
void show(TForm& form);
// Takes the form off the screen, its controls with it: just before its controls' handles go,
// so that they do not leave the screen one by one.
void hide(TForm& form);
// Asks for the control to be painted again once the current event has returned.
void invalidate(TControl& control);

// Delivers the window system's events to the controls until quit_loop is called: from
// Application->Run once the main form is shown. Application->Terminate calls quit_loop. Once
// the loop is over, after the event in which quit_loop was called has returned, the backend
// calls events::loop_ended, which takes the forms off the screen and closes the session.
// A desktop loop runs inside run_loop, which calls loop_ended before it returns. Where the
// window system's loop outlives the program's entry and no program may block in it, run_loop
// returns at once and the window system goes on delivering events after the entry has
// returned: the loop is over only when loop_ended is called. The end is told rather than
// returned because such a loop cannot be waited for: waiting would mean unwinding the core's
// frames past its handlers, or saving and restoring the stack on every event, which costs
// time and cannot hold a modal error box shown inside an event; told, the forms still leave
// the screen and the session still closes after the last event, on every window system.
void run_loop();
void quit_loop();
// A modal error message box with an OK button, for a failure that reached the application's
// handler; captioned with the application's title. On a desktop it returns once the user has
// closed the box: a program that ends after a failure (app/histogram.cpp) relies on the box
// having been read. Where the loop is the window system's and no program may block in it (the
// page), it returns at once while the box is still open; the box stays modal until closed, and
// the program's windows take no input meanwhile. Either way the user can copy the message to
// pass it on: on a desktop, Ctrl+C on the box puts the caption and the message on the
// clipboard (Win32's own boxes do so; a backend whose boxes do not, as Qt's, adds it, as
// "caption\n\nmessage\n"); on the page, the box's text is text the user can select.
void show_error(const std::string& caption, const std::string& message);

// What a backend raises when an operation needs the connection to the window system while
// it is closed: no native object may be made before Application->Initialize, nor after the
// loop has ended. The core defines it.
[[noreturn]] void raise_no_session();

// What a backend may decline, for a window system that cannot do it. Each backend declares
// what it has in one constant, `capabilities`, beside its session; the core and the tests ask
// supports() before they rely on one, and a test of a declined one is skipped by its name.
enum class Capability {
  // A form's window has a frame of the window system's, by which the user moves, sizes,
  // maximizes and restores it; the page's form lies in the document and has none.
  window_frame,
  // set_bounds puts a form's window at its left and top on the screen.
  place_window,
  // capabilities.work_area tells the part of the screen left to windows.
  work_area,
  // events::form_moved reports the user's moves and sizes of a form's window.
  move_reports,
  // capabilities.set_icon shows the application's icon from its pixels.
  icon_from_pixels,
  // events::density_changed reports a form's window coming onto a screen of another density.
  density_events,
  // events::system_colors_changed reports a change of the desktop's colours.
  colour_events,
};
struct Capabilities {
  bool window_frame = false;
  bool place_window = false;
  // The part of the screen that the desktop's panels leave to windows, on the screen a form's
  // outer rectangle `outer` lies on (the nearest one where it lies on none). Asked as a form's
  // native objects are about to be made, and when its density changes, so that its window
  // lies wholly inside; an empty area leaves the window where it is. Null: never asked.
  ScreenRect (*work_area)(const ScreenRect& outer) = nullptr;
  bool move_reports = false;
  // The application's icon (the program's MAINICON unless it gives another), on the main form
  // before it is shown. Null: the window keeps whatever icon the window system gives it.
  // Raises std::bad_alloc where the window system has no memory for the icon; the core tells
  // it, and the window opens with the window system's icon.
  void (*set_icon)(TForm& form, const TIcon& icon) = nullptr;
  bool density_events = false;
  bool colour_events = false;
};
extern const Capabilities capabilities;
// The core defines these from `capabilities`.
bool supports(Capability capability) noexcept;
const char* name_of(Capability capability) noexcept;

}  // namespace backend

// What a backend calls back, each when its window system reports what it is for. Each runs
// the core's handler inside guarded, so none raises. Besides these, a picture view that paints
// from a copy in the screen's format keeps it through ScreenCopy::bring_up_to_date, which also
// calls TImage::repainted (screen_copy.h: when to call it and what the view gives it); a view
// without a copy calls TImage::repainted itself once it has put the picture on screen. Until
// then a change of the picture asks for no further repaint, and without it the view is never
// repainted again.
namespace events {

// Hands the failure being handled to the application's handler. Only for a catch block.
void handle_current_failure() noexcept;

// Runs the work of a window system callback. No failure may unwind through the window
// system's frames: one escaping `work` goes to the application's handler, and the window
// system's loop goes on. Every callback does its conversions inside it too, since those may
// fail for want of memory.
template <typename Work>
void guarded(Work&& work) noexcept {
  try {
    work();
  } catch (...) {
    handle_current_failure();
  }
}

// The user clicked a button, or pressed Space or Enter on it while it had the focus.
void clicked(TButton& button) noexcept;
// The user or the window manager moved or sized a form's window while it was neither
// maximized nor minimized, so that it is restored to these bounds; the bounds are its outer
// rectangle on the screen. The core sends them to no native object.
void form_moved(TForm& form, int left, int top, int width, int height) noexcept;
// The form's window has come onto a screen of another density, `pixels_per_inch` device pixels
// an inch, or the screen's density has changed; the window system suggests `suggested` as the
// window's outer rectangle there. The core lays the form and its controls out again from their
// stored bounds and fonts, scaled to the new density, and moves the window to the suggested
// rectangle, kept inside the work area, through set_bounds and set_font.
void density_changed(TForm& form, int pixels_per_inch, backend::ScreenRect suggested) noexcept;
// The desktop's colours have changed. The core gives the form and each of its controls their
// colour and font again, through set_color and set_font, looked up in the new scheme.
void system_colors_changed(TForm& form) noexcept;
// The user asked to close a form's window. Returns whether the window may close; the backend
// then only hides it, as the form destroys it with its handle. Closing the main form ends the
// application's loop; a failure keeps the window open, since the loop then goes on.
bool close_requested(TForm& form) noexcept;
// The loop that run_loop started is over (see run_loop); called once, outside any callback.
void loop_ended() noexcept;

}  // namespace events
}  // namespace vcl
