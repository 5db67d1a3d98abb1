#pragma once

// What the window tests written once for every backend (window_suite.cpp) ask of a backend's
// window system: a small driver that does what a user does and reads what the screen shows.
// Each backend's test program defines driver() in its window_driver_<backend>.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/tests/stored_form_layout.h"
#include "histogram/tests/reference_chart.h"
#include "vcl/core/backend.h"
#include "vcl/core/control.h"

namespace form_layout {
// For the tests' messages: "left,top width x height".
inline void PrintTo(const Bounds& b, std::ostream* out) {
  *out << b.left << "," << b.top << " " << b.width << " x " << b.height;
}
}  // namespace form_layout

namespace window_suite {

// The points a view shows, top-down, each 0xRRGGBB.
struct Shown {
  int width = 0, height = 0;
  std::vector<std::uint32_t> points;
  std::uint32_t at(int x, int y) const {
    return points[std::size_t(y) * std::size_t(width) + std::size_t(x)];
  }
  bool operator==(const Shown&) const = default;
};

struct ErrorBox {
  std::string caption;
  std::string message;
};

// Colours of the desktop's scheme, each 0xRRGGBB.
struct DesktopColours {
  std::uint32_t button_face, window, window_text;
};

// The colours a control is shown in, each 0xRRGGBB: where it paints no content of its own,
// and its text.
struct ColoursShown {
  std::uint32_t background = 0, text = 0;
};

// The keys the window tests press.
enum class Key { tab, back_tab, space, enter, keypad_enter };

// The font a control's text is drawn in, as the window system made it.
struct FontShown {
  std::string family;
  // The height of a character, without internal leading, in device pixels.
  int pixel_height = 0;
};

// The role a screen reader announces, by its meaning: each window system numbers its own.
enum class Role { window, graphic, button, editable_text, other };

// What a screen reader finds of a control.
struct Accessible {
  Role role = Role::other;
  std::u16string name;
};

// How many times a view has been painted since the count began.
class PaintCount {
 public:
  virtual ~PaintCount() = default;
  virtual int paints() = 0;
};

class Driver {
 public:
  virtual ~Driver() = default;

  // The test program's name as the window system knows it.
  virtual std::string program_name() const = 0;
  // Creates the main form from the program's resources and runs the program's loop with it;
  // inside the loop, once the window is on screen, does `while_shown`, then closes the window
  // as the user would. Returns when Application->Run has.
  virtual void run_shown(const std::function<void()>& while_shown) = 0;
  // Lets the window system deliver what is pending, paints included.
  virtual void settle() = 0;

  // The user clicks the button; returns once the click has been delivered.
  virtual void click(vcl::TControl& button) = 0;
  // The user types `text` into the text box, "\n" pressing Enter.
  virtual void type(const vcl::TControl& memo, const std::string& text) = 0;
  // The user presses `key` on the control that has the focus; returns once it is delivered.
  virtual void press(Key key) = 0;
  // The control of the form that has the keyboard focus; null where none has.
  virtual const vcl::TControl* focused() = 0;
  // Whether the user can give `control` the focus from the keyboard.
  virtual bool takes_focus(const vcl::TControl& control) = 0;

  // The user moves and sizes the form's window to the outer rectangle `outer`, frame and
  // caption included, as by dragging its frame.
  virtual void user_places(vcl::TControl& form, const form_layout::Bounds& outer) = 0;
  // The user maximizes the form's window, or restores it to where it was.
  virtual void user_maximizes(vcl::TControl& form, bool maximize) = 0;
  virtual bool maximized(const vcl::TControl& form) = 0;

  virtual Shown shown(vcl::TControl& view) = 0;
  virtual std::unique_ptr<PaintCount> count_paints(const vcl::TControl& view) = 0;
  // The text the window system shows on a control, as UTF-16.
  virtual std::u16string text_shown(const vcl::TControl& control) = 0;
  // Where the window system shows a control: a form's outer rectangle on the screen, frame and
  // caption included, or a control's bounds in its form's client area.
  virtual form_layout::Bounds bounds_shown(const vcl::TControl& control) = 0;
  virtual bool visible(const vcl::TControl& form) = 0;
  virtual FontShown font_shown(const vcl::TControl& control) = 0;
  virtual ColoursShown colours_shown(const vcl::TControl& control) = 0;
  // The desktop's scheme changes to `colours` while the window is open, as when the user
  // picks another; the old scheme comes back once the window has closed.
  virtual void change_desktop_colours(const DesktopColours& colours) = 0;
  virtual Accessible accessible(const vcl::TControl& control) = 0;

  // Does `action`, during which an error box is shown, reads the box and presses its OK;
  // nothing where no box was shown.
  virtual std::optional<ErrorBox> error_box_of(const std::function<void()>& action) = 0;
};

Driver& driver();

// Skips the test where the backend declines `capability`, naming it.
#define REQUIRE_CAPABILITY(capability)                                              \
  do {                                                                              \
    if (!vcl::backend::supports(capability))                                        \
      GTEST_SKIP() << "the backend declines " << vcl::backend::name_of(capability); \
  } while (false)

inline histogram::reference::StoredBmp source_picture() {
  return histogram::reference::StoredBmp(std::string(RESOURCES_DIR) + "/source.bmp");
}

// Every point of `view` inside the chart picture shows the chart the Start action must draw,
// and every point beyond it shows `beyond`.
inline ::testing::AssertionResult shows_chart(const Shown& view, std::uint32_t beyond) {
  const histogram::reference::ReferenceChart expected(source_picture());
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const bool inside = x < expected.width && y < expected.height;
      const std::uint32_t want = !inside ? beyond : expected.is_black(x, y) ? 0x000000u : 0xFFFFFFu;
      if (view.at(x, y) != want) {
        return ::testing::AssertionFailure() << "point " << x << "," << y << " is " << std::hex
                                             << view.at(x, y) << ", not " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace window_suite
