#pragma once

namespace vcl {

class TButton;
class TForm;

// What a window backend calls when the user acts on a control.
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

// Each runs the control's handler inside guarded.
void clicked(TButton& button) noexcept;
// The user moved or sized a form's window; the bounds are its outer rectangle on the screen.
void form_moved(TForm& form, int left, int top, int width, int height) noexcept;
// Returns whether the window may close; closing the main form ends the application's loop.
// A failure keeps the window open, since the loop then goes on.
bool close_requested(TForm& form) noexcept;

}  // namespace events
}  // namespace vcl
