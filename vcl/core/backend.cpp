#include "backend.h"

#include <exception>

#include "application.h"
#include "button.h"
#include "exceptions.h"
#include "form.h"

// The core's half of the contract: what the backend's callbacks do, the failure it raises
// without a session, and the questions asked of its capabilities. The other functions of namespace
// backend are defined by the backend the program links.
namespace vcl::backend {

void raise_no_session() {
  throw Exception("no window system session: Application->Initialize opens one");
}

bool supports(Capability capability) noexcept {
  switch (capability) {
    case Capability::window_frame:
      return capabilities.window_frame;
    case Capability::place_window:
      return capabilities.place_window;
    case Capability::work_area:
      return capabilities.work_area != nullptr;
    case Capability::move_reports:
      return capabilities.move_reports;
    case Capability::icon_from_pixels:
      return capabilities.set_icon != nullptr;
    case Capability::density_events:
      return capabilities.density_events;
    case Capability::colour_events:
      return capabilities.colour_events;
  }
  return false;
}

const char* name_of(Capability capability) noexcept {
  switch (capability) {
    case Capability::window_frame:
      return "window_frame";
    case Capability::place_window:
      return "place_window";
    case Capability::work_area:
      return "work_area";
    case Capability::move_reports:
      return "move_reports";
    case Capability::icon_from_pixels:
      return "icon_from_pixels";
    case Capability::density_events:
      return "density_events";
    case Capability::colour_events:
      return "colour_events";
  }
  return "unknown";
}

}  // namespace vcl::backend

namespace vcl::events {
namespace {

// A failure of no standard kind; its message needs no memory, which may be what ran out.
class UnknownFailure : public std::exception {
 public:
  const char* what() const noexcept override { return "an unknown failure occurred"; }
};

}  // namespace

void handle_current_failure() noexcept {
  try {
    throw;
  } catch (const std::exception& failure) {
    Application->HandleException(failure);
  } catch (...) {
    Application->HandleException(UnknownFailure());
  }
}

void clicked(TButton& button) noexcept {
  guarded([&] { button.Click(); });
}

void form_moved(TForm& form, int left, int top, int width, int height) noexcept {
  guarded([&] { form.native_bounds_changed(left, top, width, height); });
}

void density_changed(TForm& form, int pixels_per_inch, backend::ScreenRect suggested) noexcept {
  guarded([&] { form.density_changed(pixels_per_inch, suggested); });
}

void system_colors_changed(TForm& form) noexcept {
  guarded([&] { form.system_colors_changed(); });
}

bool close_requested(TForm& form) noexcept {
  bool may_close = false;
  guarded([&] {
    if (&form == Application->MainForm())
      Application->Terminate();
    may_close = true;
  });
  return may_close;
}

void loop_ended() noexcept {
  guarded([] { Application->Disconnect(); });
}

}  // namespace vcl::events
