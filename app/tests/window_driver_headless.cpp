// The window suite's driver on the headless backend: the user's actions are the callbacks a
// backend makes for them, and a view shows its picture as the contract asks a view to paint
// it, clipped to its bounds, the form's colour beyond. The driver is the window system the
// backend records for: it keeps the focus along the tab order the core gave, and the window
// where the user last put it.
#include <string>
#include <type_traits>
#include <variant>

#include "app/Unit1.h"
#include "app/tests/main_form_layout.h"
#include "app/tests/window_driver.h"
#include "vcl/core/application.h"
#include "vcl/core/colors.h"
#include "vcl/core/text_encodings.h"
#include "vcl/headless/headless.h"

namespace window_suite {
namespace {

using vcl::headless::state_of;

std::uint32_t as_shown(vcl::TColor color) {
  const auto rgb = static_cast<std::uint32_t>(vcl::ColorToRGB(color));
  return (rgb & 0xFFu) << 16 | (rgb & 0xFF00u) | (rgb >> 16 & 0xFFu);
}

class HeadlessPaintCount : public PaintCount {
 public:
  explicit HeadlessPaintCount(const vcl::TControl& view)
      : view_(view), before_(state_of(view).paints) {}
  int paints() override { return state_of(view_).paints - before_; }

 private:
  const vcl::TControl& view_;
  int before_;
};

form_layout::Bounds recorded_bounds(const vcl::TControl& control) {
  const auto& s = state_of(control);
  return {s.left, s.top, s.width, s.height};
}

// The control before `control` in the tab order the core gave; null for the first.
const vcl::TControl* before_in_tab_order(const vcl::TControl& control) {
  for (const auto& [other, bounds] : main_form_layout::controls_at(form_layout::stored_layout)) {
    if (state_of(*other).next_in_tab_order == &control)
      return other;
  }
  return nullptr;
}

bool in_tab_order(const vcl::TControl& control) {
  return state_of(control).next_in_tab_order != nullptr || before_in_tab_order(control) != nullptr;
}

// The first and last control of the tab order, which Tab and Shift+Tab go round.
const vcl::TControl* end_of_tab_order(bool last) {
  for (const auto& [control, bounds] : main_form_layout::controls_at(form_layout::stored_layout)) {
    const bool at_end = last ? state_of(*control).next_in_tab_order == nullptr
                             : before_in_tab_order(*control) == nullptr;
    if (in_tab_order(*control) && at_end)
      return control;
  }
  return nullptr;
}

class HeadlessDriver : public Driver {
 public:
  std::string program_name() const override { return "window_suite_headless"; }

  void run_shown(const std::function<void()>& while_shown) override {
    vcl::Application->DestroyForms();
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::headless::post([&] {
      focused_ = end_of_tab_order(false);
      placed_by_user_.reset();
      maximized_ = false;
      while_shown();
    });
    vcl::headless::request_close(*Form1);
    vcl::Application->Run();
    EXPECT_TRUE(vcl::Application->Terminated());
    vcl::Application->DestroyForms();
  }

  void settle() override { vcl::headless::paint_pending(); }

  void click(vcl::TControl& button) override {
    vcl::events::clicked(dynamic_cast<vcl::TButton&>(button));
  }

  void type(const vcl::TControl& memo, const std::string& text) override {
    vcl::headless::edit(dynamic_cast<const vcl::TMemo&>(memo), state_of(memo).text + text);
  }

  void press(Key key) override {
    if (focused_ == nullptr)
      return;
    switch (key) {
      case Key::tab:
      case Key::back_tab: {
        const bool forward = key == Key::tab;
        const vcl::TControl* next =
            forward ? state_of(*focused_).next_in_tab_order : before_in_tab_order(*focused_);
        focused_ = next != nullptr ? next : end_of_tab_order(!forward);
        return;
      }
      case Key::space:
      case Key::enter:
      case Key::keypad_enter:
        if (auto* const* button = std::get_if<vcl::TButton*>(&state_of(*focused_).control))
          vcl::events::clicked(**button);
        else
          type(*focused_, key == Key::space ? " " : "\n");
        return;
    }
  }

  const vcl::TControl* focused() override { return focused_; }

  bool takes_focus(const vcl::TControl& control) override { return in_tab_order(control); }

  // The user's move reaches the core as a backend reports it; the window shows it until the
  // core moves the window itself.
  void user_places(vcl::TControl& form, const form_layout::Bounds& outer) override {
    placed_by_user_ = UserPlacement{outer, state_of(form).moves};
    vcl::events::form_moved(dynamic_cast<vcl::TForm&>(form), outer.left, outer.top, outer.width,
                            outer.height);
  }

  // A maximized window covers the work area and reports no move; restored, it reports the
  // bounds it returns to.
  void user_maximizes(vcl::TControl& form, bool maximize) override {
    if (maximize == maximized_)
      return;
    if (maximize)
      restored_ = bounds_shown(form);
    maximized_ = maximize;
    if (!maximize)
      user_places(form, restored_);
  }

  bool maximized(const vcl::TControl&) override { return maximized_; }

  Shown shown(vcl::TControl& view) override {
    vcl::TBitmap& bitmap = dynamic_cast<vcl::TImage&>(view).Picture.Bitmap;
    const auto& native = state_of(view);
    Shown result{native.width, native.height, {}};
    const std::uint32_t form = as_shown(Form1->Color);
    for (int y = 0; y < result.height; ++y) {
      for (int x = 0; x < result.width; ++x) {
        const bool inside = x < bitmap.Width() && y < bitmap.Height();
        result.points.push_back(inside ? as_shown(bitmap.Canvas->Pixels[x][y]) : form);
      }
    }
    return result;
  }

  std::unique_ptr<PaintCount> count_paints(const vcl::TControl& view) override {
    return std::make_unique<HeadlessPaintCount>(view);
  }

  std::u16string text_shown(const vcl::TControl& control) override {
    return vcl::utf8_to_utf16(state_of(control).text);
  }

  form_layout::Bounds bounds_shown(const vcl::TControl& control) override {
    if (&control != Form1)
      return recorded_bounds(control);
    if (maximized_) {
      const vcl::backend::ScreenRect area = vcl::backend::capabilities.work_area({});
      return {area.left, area.top, area.width, area.height};
    }
    if (placed_by_user_ && placed_by_user_->core_moves == state_of(control).moves)
      return placed_by_user_->outer;
    return recorded_bounds(control);
  }

  bool visible(const vcl::TControl& form) override { return state_of(form).visible; }

  // Without fonts of its own, the window system draws in the font the core gave, whose
  // negative height is its character height.
  FontShown font_shown(const vcl::TControl& control) override {
    const vcl::TFont& font = state_of(control).font;
    return {font.Name, -font.Height};
  }

  ColoursShown colours_shown(const vcl::TControl& control) override {
    const auto& s = state_of(control);
    return {as_shown(s.color), as_shown(s.font.Color)};
  }

  void change_desktop_colours(const DesktopColours& colours) override {
    const struct {
      vcl::TColor system;
      std::uint32_t shown;
    } changes[] = {{vcl::clBtnFace, colours.button_face},
                   {vcl::clWindow, colours.window},
                   {vcl::clWindowText, colours.window_text}};
    for (const auto& c : changes) {
      vcl::headless::set_system_color(
          int(c.system & 0xFFu),
          vcl::RGB(std::uint8_t(c.shown >> 16), std::uint8_t(c.shown >> 8), std::uint8_t(c.shown)));
    }
    vcl::events::system_colors_changed(*Form1);
  }

  // A screen reader of a window system knows each control by the kind of native object the
  // core made for it, and names it by the text it shows, or where it shows none, by its name.
  Accessible accessible(const vcl::TControl& control) override {
    const auto& s = state_of(control);
    const Role role = std::visit(
        [](auto* kind) {
          using Kind = std::remove_pointer_t<decltype(kind)>;
          if constexpr (std::is_same_v<Kind, vcl::TForm>)
            return Role::window;
          else if constexpr (std::is_same_v<Kind, vcl::TImage>)
            return Role::graphic;
          else if constexpr (std::is_same_v<Kind, vcl::TButton>)
            return Role::button;
          else
            return Role::editable_text;
        },
        s.control);
    const bool captioned = role == Role::window || role == Role::button;
    return {role, vcl::utf8_to_utf16(captioned ? s.text : control.Name)};
  }

  std::optional<ErrorBox> error_box_of(const std::function<void()>& action) override {
    const std::size_t before = vcl::headless::error_boxes().size();
    action();
    const auto& boxes = vcl::headless::error_boxes();
    if (boxes.size() == before)
      return std::nullopt;
    EXPECT_EQ(boxes.size(), before + 1) << "one box for one failure";
    return ErrorBox{boxes.back().caption, boxes.back().message};
  }

 private:
  struct UserPlacement {
    form_layout::Bounds outer;
    // How many times the core had moved the window by then.
    int core_moves;
  };

  const vcl::TControl* focused_ = nullptr;
  std::optional<UserPlacement> placed_by_user_;
  bool maximized_ = false;
  form_layout::Bounds restored_{};
};

}  // namespace

Driver& driver() {
  static HeadlessDriver headless;
  return headless;
}

}  // namespace window_suite
