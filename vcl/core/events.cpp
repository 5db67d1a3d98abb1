/*
 * Carries user actions from the window system to the controls. Handlers for clicks and edits run
 * inside guarded, which gives a failure to Application rather than letting it reach the caller.
 */
#include "events.h"

#include <exception>

#include "application.h"
#include "button.h"
#include "exceptions.h"
#include "form.h"
#include "memo.h"

namespace vcl::events {
namespace {

template <typename F>
void guarded(F&& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    Application->HandleException(failure);
  } catch (...) {
    // A thrown value that is no std::exception has no what() to show, so a general message stands
    // in.
    Application->HandleException(Exception("an unknown failure occurred"));
  }
}

}  // namespace

void clicked(TButton& button) {
  guarded([&] { button.Click(); });
}

void text_edited(TMemo& memo, std::string_view text) {
  guarded([&] { memo.text_edited(text); });
}

void form_moved(TForm& form, int left, int top, int width, int height) {
  form.native_bounds_changed(left, top, width, height);
}

bool close_requested(TForm& form) {
  if (&form == Application->MainForm())
    Application->Terminate();
  return true;
}

}  // namespace vcl::events
