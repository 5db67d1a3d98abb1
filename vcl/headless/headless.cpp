/*
 * Carries out the backend calls on records in memory, listed in one Session together with the
 * event queue and the settings a test makes. The create functions add a record, the core's setters
 * write into it and state_of shows it to the test. Events posted by the test wait until run_loop
 * takes them from the front, painting after each one. Creation, the queue and most settings go
 * through session(), which raises while none is open, so open_session comes first.
 */
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <new>

#include "vcl/core/backend.h"
#include "vcl/core/button.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/form.h"
#include "vcl/core/icon.h"
#include "vcl/core/image.h"
#include "vcl/core/memo.h"
#include "vcl/headless/headless.h"

namespace vcl {

struct backend::Native : headless::NativeState {};

namespace {

// The connection to the window system, with all of the backend's state.
struct Session {
  // In order of creation, which is also the order of painting. destroy takes a record out before
  // deleting it, so no entry dangles.
  std::vector<backend::Native*> natives;
  std::deque<std::function<void()>> events;
  std::vector<headless::ErrorBox> error_boxes;
  int pixels_per_inch = 96;
  backend::ScreenRect work_area{0, 0, 1920, 1200};
  // The desktop's scheme where a test has changed it from the classic one.
  std::map<int, TColor> system_colors;
  bool quit = false;
  bool icons_failing = false;
  bool windows_failing = false;
};

std::unique_ptr<Session> current;
// Outside the session, which cannot be opened without it.
bool display_reachable = true;

Session& session() {
  if (current == nullptr)
    backend::raise_no_session();
  return *current;
}

backend::Native& native(const TControl& control) {
  if (control.handle() == nullptr)
    throw Exception("control " + control.Name + " has no handle");
  return *control.handle();
}

backend::ScreenRect work_area(const backend::ScreenRect&) {
  return session().work_area;
}

void set_icon(TForm& form, const TIcon& icon) {
  // Raised before the record is touched, so the sizes of the last icon that was set remain.
  if (session().icons_failing)
    throw std::bad_alloc();
  backend::Native& n = native(form);
  n.icon_width = icon.Width();
  n.icon_height = icon.Height();
}

// A template, so that the record's control keeps the kind it was made with; paint_invalidated asks
// it for a TImage*. Both checks come before the allocation: without a session, or with a parent
// that has no handle, nothing is made.
template <typename Kind>
backend::Handle create(Kind& control) {
  Session& s = session();
  if (control.Parent != nullptr)
    native(*control.Parent);  // the parent's handle comes first
  auto* created = new backend::Native;
  created->control = &control;
  created->parent = control.Parent;
  backend::Handle handle(created);
  s.natives.push_back(handle.get());
  return handle;
}

void paint_invalidated(Session& s) {
  for (backend::Native* n : s.natives) {
    if (!n->invalidated)
      continue;
    // Cleared before repainted() is called, so that an invalidation made during that call is kept
    // for the next pass. Several invalidations before a pass count as one paint.
    n->invalidated = false;
    ++n->paints;
    if (TImage* const* image = std::get_if<TImage*>(&n->control))
      (*image)->repainted();
  }
}

}  // namespace

namespace headless {

const NativeState& state_of(const TControl& control) {
  return native(control);
}

void edit(const TMemo& memo, std::string text) {
  native(memo).text = std::move(text);
}

void post(std::function<void()> event) {
  session().events.push_back(std::move(event));
}

void click(TButton& button) {
  // Holds a reference, so the button must live until run_loop has delivered the click.
  post([&button] { events::clicked(button); });
}

void paint_pending() {
  paint_invalidated(session());
}

void request_close(TForm& form) {
  post([&form] {
    if (events::close_requested(form))
      backend::hide(form);
  });
}

const std::vector<ErrorBox>& error_boxes() {
  return session().error_boxes;
}

void set_screen_density(int pixels_per_inch) {
  session().pixels_per_inch = pixels_per_inch;
}

void set_work_area(backend::ScreenRect area) {
  session().work_area = area;
}

void set_system_color(int index, TColor color) {
  session().system_colors[index] = color;
}

void fail_windows(bool failing) {
  session().windows_failing = failing;
}

void fail_icons(bool failing) {
  session().icons_failing = failing;
}

void set_display_reachable(bool reachable) {
  display_reachable = reachable;
}

}  // namespace headless

namespace backend {

// Every capability, so that the core's use of each is tested without a window system.
const Capabilities capabilities{
    .window_frame = true,
    .place_window = true,
    .work_area = work_area,
    .move_reports = true,
    .set_icon = set_icon,
    .density_events = true,
    .colour_events = true,
};

void open_session() {
  // A second call keeps the open session with its events and settings, even if the display has
  // since been made unreachable.
  if (current != nullptr)
    return;
  if (!display_reachable)
    throw Exception("cannot open a display: the test has taken it away");
  current = std::make_unique<Session>();
}

void close_session() noexcept {
  // Drops undelivered events, error boxes and settings, but deletes no records; destroy does that,
  // and may run afterwards.
  current.reset();
}

std::string program_name() {
  return headless::executable_name();
}

int screen_pixels_per_inch() {
  return session().pixels_per_inch;
}

// No desktop to take a scheme from: the classic one, with or without a session, but for the
// colours a test has changed.
TColor system_color(int index) {
  if (current != nullptr) {
    const auto changed = current->system_colors.find(index);
    if (changed != current->system_colors.end())
      return changed->second;
  }
  return classic_system_color(index);
}

void destroy(Native* n) {
  if (current != nullptr)
    std::erase(current->natives, n);
  delete n;
}

Handle create_form(TForm& form) {
  if (session().windows_failing)
    throw EOutOfResources("cannot create the window of " + form.Name);
  return create(form);
}
Handle create_image(TImage& image) {
  return create(image);
}
Handle create_button(TButton& button) {
  return create(button);
}
Handle create_memo(TMemo& memo) {
  return create(memo);
}

void set_bounds(TControl& control) {
  Native& n = native(control);
  n.left = control.Left;
  n.top = control.Top;
  n.width = control.Width;
  n.height = control.Height;
  // Counts every call, even one that changes no bound.
  ++n.moves;
}

void set_text(TControl& control, const std::string& text) {
  native(control).text = text;
}

std::string get_text(const TMemo& memo) {
  return native(memo).text;
}

void set_font(TControl& control, const TFont& font) {
  native(control).font = font;
}

void set_color(TControl& control, TColor color) {
  native(control).color = color;
}

void set_tab_order(TControl& control, TControl& next) {
  native(control).next_in_tab_order = &next;
}

// A window system paints the whole of a window when it first shows it.
void show(TForm& form) {
  Native& window = native(form);
  window.visible = true;
  // Marks the form and the controls directly on it; a control whose parent is another control is
  // left alone.
  for (Native* n : session().natives) {
    if (n == &window || n->parent == &form)
      n->invalidated = true;
  }
}

void hide(TForm& form) {
  native(form).visible = false;
}

void invalidate(TControl& control) {
  native(control).invalidated = true;
}

void run_loop() {
  Session& s = session();
  // A quit_loop called before the loop started does not stop it.
  s.quit = false;
  paint_invalidated(s);
  while (!s.quit && !s.events.empty()) {
    // Moved out and removed before it runs, so an event that throws or runs the loop again is not
    // delivered twice. If the first of two events calls quit_loop, it is still followed by a
    // paint, and the second stays queued for the next run_loop.
    std::function<void()> event = std::move(s.events.front());
    s.events.pop_front();
    event();
    paint_invalidated(s);
  }
  events::loop_ended();
}

void quit_loop() {
  session().quit = true;
}

void show_error(const std::string& caption, const std::string& message) {
  // Recorded without waiting for anyone to dismiss it, so the caller goes on at once.
  session().error_boxes.push_back({caption, message});
}

}  // namespace backend
}  // namespace vcl
