#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vcl/core/backend.h"
#include "vcl/core/button.h"
#include "vcl/core/colors.h"
#include "vcl/core/control.h"
#include "vcl/core/font.h"
#include "vcl/core/form.h"
#include "vcl/core/memo.h"

// A window backend without a window system, for programs that open no window and for tests:
// native objects are records of what the core asked for, and the loop delivers events that
// the test posts.
namespace vcl::headless {

struct NativeState {
  backend::ControlOfKind control;
  TControl* parent = nullptr;
  int left = 0, top = 0, width = 0, height = 0;
  // How many times the core moved or sized it.
  int moves = 0;
  std::string text;
  TFont font;
  TColor color = clInvalid;
  const TControl* next_in_tab_order = nullptr;
  bool visible = false;
  int icon_width = 0, icon_height = 0;
  bool invalidated = false;
  int paints = 0;
};

// What the native object behind `control` holds; the control must have a handle.
const NativeState& state_of(const TControl& control);

// The user leaves `text` in a text box's window, as typing there would.
void edit(const TMemo& memo, std::string text);

// Queues an event for run_loop, which delivers the queue in order and returns when it is
// empty or quit_loop was called, then tells the core the loop has ended. It paints what was
// invalidated, as a window system does once it has nothing else to do: first what show()
// invalidated, then after each event.
void post(std::function<void()> event);
// The window system's reports as a backend wires them to the core's callbacks: the user
// clicks `button`, or asks to close `form`'s window, which hides it if the core lets it close.
void click(TButton& button);
void request_close(TForm& form);
// Paints what was invalidated, as run_loop does after each event: for a test that lets the
// window system deliver what is pending from inside an event.
void paint_pending();

struct ErrorBox {
  std::string caption;
  std::string message;
};
const std::vector<ErrorBox>& error_boxes();

// The density screen_pixels_per_inch reports; 96 until set.
void set_screen_density(int pixels_per_inch);
// The area work_area reports, whatever the rectangle; a 1920 x 1200 screen without panels
// until set.
void set_work_area(backend::ScreenRect area);
// The colour system_color reports for system colour `index` (a COLOR_* number) from now until
// the session closes, as a desktop's scheme changes; the classic scheme's until set.
void set_system_color(int index, TColor color);
// While `failing`, no form's window can be made, as a window system short of memory.
void fail_windows(bool failing);
// While `failing`, set_icon has no memory for the icon, as a window system short of memory.
void fail_icons(bool failing);
// Whether open_session can reach a display, as a desktop backend finds one or none; yes
// until set. Kept outside the session, so that a test of a start-up without one sets it
// before Application->Initialize.
void set_display_reachable(bool reachable);

// The running executable's file name without its extension, which program_name gives, as a
// desktop backend does.
std::string executable_name();

}  // namespace vcl::headless
