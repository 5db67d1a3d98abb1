// The window suite's driver on the page: the user's actions are DOM events on the page's
// elements and what the page shows is read back from them (window_driver_web.js). The page's
// loop is the browser's, which Application->Run leaves at once; where the suite waits for it,
// Asyncify keeps the suite's stack while the browser delivers the events and the paints.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/Unit1.h"
#include "app/tests/window_driver.h"
#include "vcl/core/application.h"
#include "vcl/web/web_native.h"

// The page's side (window_driver_web.js); the first five wait for the browser.
extern "C" {
void js_click(int element);
void js_type(int element, const char* text);
void js_press(const char* key);
void js_close_page();
void js_press_error_box_ok();
int js_paints(int element);
int js_canvas_width(int element);
int js_canvas_height(int element);
void js_read_points(int element, std::uint8_t* rgba);
char16_t* js_text_shown(int element);
void js_bounds_shown(int element, int* bounds);
bool js_visible(int element);
int js_error_boxes_open();
char* js_error_box_text(const char* part);
int js_focused_element();
void js_focus_page_start();
bool js_takes_focus(int element);
char* js_font_family(int element);
int js_font_pixels(int element);
void js_colours_shown(int element, std::uint32_t* colours);
char* js_role(int element);
char16_t* js_accessible_name(int element);
}

namespace window_suite {
namespace {

int element_of(const vcl::TControl& control) {
  return vcl::web::native(control).element;
}

template <typename Char>
std::basic_string<Char> taken(Char* copy) {
  const std::unique_ptr<Char, decltype(&std::free)> owned(copy, &std::free);
  return owned.get();
}

// The name the test's browser driver knows each key by.
const char* key_name(Key key) {
  switch (key) {
    case Key::tab:
      return "Tab";
    case Key::back_tab:
      return "Shift+Tab";
    case Key::space:
      return "Space";
    case Key::enter:
      return "Enter";
    case Key::keypad_enter:
      return "NumpadEnter";
  }
  return "";
}

Role role_of(const std::string& aria) {
  if (aria == "window")
    return Role::window;
  if (aria == "img")
    return Role::graphic;
  if (aria == "button")
    return Role::button;
  if (aria == "textbox")
    return Role::editable_text;
  return Role::other;
}

// A window of its own is what the page's form lacks: the suite skips what needs one.
void no_window_frame(const char* what) {
  ADD_FAILURE() << what << ": the page's form has no window frame (Capability::window_frame)";
}

class PagePaintCount : public PaintCount {
 public:
  explicit PagePaintCount(int canvas) : canvas_(canvas), before_(js_paints(canvas)) {}
  int paints() override { return js_paints(canvas_) - before_; }

 private:
  int canvas_;
  int before_;
};

class PageDriver : public Driver {
 public:
  std::string program_name() const override { return "window_suite_web"; }

  // Run returns once the form is shown; the paints it asked for come once the suite waits.
  void run_shown(const std::function<void()>& while_shown) override {
    vcl::Application->DestroyForms();
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::Application->Run();
    settle();
    // A page's form takes no focus as it opens, which would take the page's from the user: the
    // first Tab brings it in, as a desktop window's opening gives it to the first control.
    js_press(key_name(Key::tab));
    while_shown();
    js_close_page();
    EXPECT_TRUE(vcl::Application->Terminated());
    vcl::Application->DestroyForms();
  }

  // The paints come in microtasks, which run before the browser's next task.
  void settle() override { emscripten_sleep(0); }

  void click(vcl::TControl& button) override { js_click(element_of(button)); }

  void type(const vcl::TControl& memo, const std::string& text) override {
    js_type(element_of(memo), text.c_str());
  }

  // A page's own key events do nothing a key does, so the test's browser driver presses it.
  // Tab round a page passes the browser's own controls too, between the page's last control
  // and its first: the driver goes on past them, as the user does.
  void press(Key key) override {
    js_press(key_name(key));
    if ((key == Key::tab || key == Key::back_tab) && js_focused_element() < 0) {
      js_focus_page_start();
      js_press(key_name(key));
    }
  }

  const vcl::TControl* focused() override {
    const int element = js_focused_element();
    for (const vcl::backend::Native* n : vcl::web::natives()) {
      if (n->element == element)
        return std::visit([](auto* control) -> const vcl::TControl* { return control; },
                          n->control);
    }
    return nullptr;
  }

  bool takes_focus(const vcl::TControl& control) override {
    return js_takes_focus(element_of(control));
  }

  void user_places(vcl::TControl&, const form_layout::Bounds&) override {
    no_window_frame("user_places");
  }
  void user_maximizes(vcl::TControl&, bool) override { no_window_frame("user_maximizes"); }
  bool maximized(const vcl::TControl&) override {
    no_window_frame("maximized");
    return false;
  }

  FontShown font_shown(const vcl::TControl& control) override {
    return {taken(js_font_family(element_of(control))), js_font_pixels(element_of(control))};
  }

  ColoursShown colours_shown(const vcl::TControl& control) override {
    std::uint32_t colours[2];
    js_colours_shown(element_of(control), colours);
    return {colours[0], colours[1]};
  }

  // The browser tells the page of no new desktop colours (Capability::colour_events).
  void change_desktop_colours(const DesktopColours&) override {
    ADD_FAILURE() << "the page hears of no new desktop colours";
  }

  Accessible accessible(const vcl::TControl& control) override {
    const int element = element_of(control);
    return {role_of(taken(js_role(element))), taken(js_accessible_name(element))};
  }

  Shown shown(vcl::TControl& view) override {
    const int canvas = element_of(view);
    Shown result{js_canvas_width(canvas), js_canvas_height(canvas), {}};
    std::vector<std::uint8_t> rgba(std::size_t(result.width) * std::size_t(result.height) * 4);
    js_read_points(canvas, rgba.data());
    for (std::size_t at = 0; at < rgba.size(); at += 4)
      result.points.push_back(std::uint32_t(rgba[at]) << 16 | std::uint32_t(rgba[at + 1]) << 8 |
                              rgba[at + 2]);
    return result;
  }

  std::unique_ptr<PaintCount> count_paints(const vcl::TControl& view) override {
    return std::make_unique<PagePaintCount>(element_of(view));
  }

  std::u16string text_shown(const vcl::TControl& control) override {
    return taken(js_text_shown(element_of(control)));
  }

  form_layout::Bounds bounds_shown(const vcl::TControl& control) override {
    int bounds[4];
    js_bounds_shown(element_of(control), bounds);
    return {bounds[0], bounds[1], bounds[2], bounds[3]};
  }

  bool visible(const vcl::TControl& form) override { return js_visible(element_of(form)); }

  // The page's box does not wait for the user: it is open once the action returns.
  std::optional<ErrorBox> error_box_of(const std::function<void()>& action) override {
    const int before = js_error_boxes_open();
    action();
    const int open = js_error_boxes_open();
    if (open == before)
      return std::nullopt;
    EXPECT_EQ(open, before + 1) << "one box for one failure";
    ErrorBox box{taken(js_error_box_text("h1")), taken(js_error_box_text("p"))};
    js_press_error_box_ok();
    return box;
  }
};

}  // namespace

Driver& driver() {
  static PageDriver page;
  return page;
}

}  // namespace window_suite
