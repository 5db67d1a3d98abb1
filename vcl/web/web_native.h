#pragma once

#include <cstdint>
#include <vector>

#include "vcl/core/backend.h"
#include "vcl/core/control.h"
#include "vcl/core/screen_copy.h"

// The window backend over the page's DOM: each native object is an element of the page, kept
// in a table on the script's side (web_dom.h), and each callback arrives from a listener the
// backend put on it.
namespace vcl {

struct backend::Native {
  ControlOfKind control;
  // The element's place in the page's table.
  int element = 0;
  // Which of a picture view's points its canvas holds, and the copy it puts them from, as the
  // canvas takes them (red, green, blue, alpha).
  ScreenCopy canvas;
  std::vector<std::uint8_t> rgba;
  // The canvas refused the points of a paint and was let go: the next look makes the copy
  // afresh.
  bool canvas_let_go = false;
};

namespace web {

// The native object behind a control that has a handle.
backend::Native& native(const TControl& control);

// The form a native object is, or is shown on.
TForm& form_of(const backend::Native& native);

// Gives the page the application's icon, which the browser shows on its tab
// (backend::Capabilities::set_icon).
void set_page_icon(TForm& form, const TIcon& icon);

// Runs after every callback from the page: ends the loop once quit_loop was called.
void after_event() noexcept;

// Whether the page's session is open: a listener may still fire after the loop has ended.
bool session_open();

// The natives made so far and not yet destroyed, in the order they were made.
const std::vector<backend::Native*>& natives();
void registered(backend::Native* native);
void unregistered(backend::Native* native);

}  // namespace web
}  // namespace vcl
