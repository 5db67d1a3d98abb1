#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "vcl/core/backend.h"
#include "vcl/core/colors.h"
#include "vcl/core/form.h"
#include "vcl/web/web_dom.h"
#include "vcl/web/web_native.h"

// The page's side (web_session.js): its listeners, its name, and its colours.
extern "C" {
void js_listen_to_page();
char* js_page_name();
int js_resolve_color(const char* css);
}

namespace vcl {

namespace {

// The connection to the page, with all of the backend's state.
struct Session {
  std::vector<backend::Native*> natives;
  bool quit = false;
  bool loop_running = false;
};

std::unique_ptr<Session> current;

Session& session() {
  if (current == nullptr)
    backend::raise_no_session();
  return *current;
}

}  // namespace

namespace web {

bool session_open() {
  return current != nullptr;
}

const std::vector<backend::Native*>& natives() {
  return session().natives;
}

void registered(backend::Native* native) {
  session().natives.push_back(native);
}

void unregistered(backend::Native* native) {
  if (current != nullptr)
    std::erase(current->natives, native);
}

// Each form with a native object, then the end of the loop if it came meanwhile.
template <typename Visit>
void for_each_form(Visit visit) {
  if (current == nullptr)
    return;
  const std::vector<backend::Native*> natives = current->natives;
  for (backend::Native* native : natives) {
    if (TForm* const* form = std::get_if<TForm*>(&native->control))
      visit(**form);
  }
  after_event();
}

void after_event() noexcept {
  if (current != nullptr && current->quit && current->loop_running) {
    current->loop_running = false;
    events::loop_ended();
  }
}

}  // namespace web

namespace backend {

// A page lies wherever the browser puts it, in a tab the user moves and sizes: no window to
// place, no work area to keep it inside, no move to report. The browser tells of a new
// density (devicePixelRatio), not of new system colours.
const Capabilities capabilities{
    .window_frame = false,
    .place_window = false,
    .work_area = nullptr,
    .move_reports = false,
    .set_icon = web::set_page_icon,
    .density_events = true,
    .colour_events = false,
};

void open_session() {
  if (current != nullptr)
    return;
  js_listen_to_page();
  current = std::make_unique<Session>();
}

void close_session() noexcept {
  current.reset();
}

std::string program_name() {
  const std::unique_ptr<char, decltype(&std::free)> name(js_page_name(), &std::free);
  return name.get();
}

int screen_pixels_per_inch() {
  session();
  return static_cast<int>(std::lround(web::device_pixel_ratio() * 96));
}

TColor system_color(int index) {
  return static_cast<TColor>(js_resolve_color(web::css_color(clSystemColor | index).c_str()));
}

// The browser's loop outlives the program's entry and lets no program block in it: the form's
// events arrive through its elements' listeners after the entry has returned.
void run_loop() {
  Session& s = session();
  s.loop_running = true;
  s.quit = false;
}

void quit_loop() {
  session().quit = true;
}

}  // namespace backend
}  // namespace vcl

// The page's listeners call these.
extern "C" {

EMSCRIPTEN_KEEPALIVE void vcl_web_page_hidden() {
  vcl::web::for_each_form([](vcl::TForm& form) {
    if (vcl::events::close_requested(form) && form.HandleAllocated())
      vcl::backend::hide(form);
  });
}

// A page has no window to move: the form keeps its place and takes the new density's size.
EMSCRIPTEN_KEEPALIVE void vcl_web_density_changed() {
  vcl::web::for_each_form([](vcl::TForm& form) {
    vcl::events::guarded([&] {
      const int density = vcl::backend::screen_pixels_per_inch();
      if (density == form.PixelsPerInch || form.PixelsPerInch <= 0)
        return;
      const auto to_density = [&](int pixels) {
        return static_cast<int>(std::lround(double(pixels) * density / form.PixelsPerInch));
      };
      vcl::events::density_changed(
          form, density, {form.Left, form.Top, to_density(form.Width), to_density(form.Height)});
    });
  });
}
}
