// The window suite's driver on the headless backend: the user's actions are the callbacks a
// backend makes for them, and a view shows its picture as the contract asks a view to paint
// it, clipped to its bounds, the form's colour beyond.
#include <string>

#include "app/Unit1.h"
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

class HeadlessDriver : public Driver {
 public:
  std::string program_name() const override { return "window_suite_headless"; }

  void run_shown(const std::function<void()>& while_shown) override {
    vcl::Application->DestroyForms();
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    vcl::headless::post([&] { while_shown(); });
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
    const auto& s = state_of(control);
    return {s.left, s.top, s.width, s.height};
  }

  bool visible(const vcl::TControl& form) override { return state_of(form).visible; }

  std::optional<ErrorBox> error_box_of(const std::function<void()>& action) override {
    const std::size_t before = vcl::headless::error_boxes().size();
    action();
    const auto& boxes = vcl::headless::error_boxes();
    if (boxes.size() == before)
      return std::nullopt;
    EXPECT_EQ(boxes.size(), before + 1) << "one box for one failure";
    return ErrorBox{boxes.back().caption, boxes.back().message};
  }
};

}  // namespace

Driver& driver() {
  static HeadlessDriver headless;
  return headless;
}

}  // namespace window_suite
