#include "form.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "property_codecs.h"

namespace vcl {
namespace {

// Rounds to the nearest integer, halves away from zero, as window systems scale layouts.
int scaled(int value, int multiplier, int divisor) {
  // The product is taken in 64 bits, as two ints can overflow one. Division truncates toward zero,
  // so half the divisor is added away from zero first: -11 from 96 to 120 is (-1320 - 48) / 96 =
  // -14.25, cut to -14.
  const long long product = static_cast<long long>(value) * multiplier;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

const TControl::StoredLayout& keep_layout(TControl& control) {
  if (!control.stored_layout)
    control.stored_layout = {control.Left, control.Top, control.Width, control.Height,
                             control.Font.Height};
  return *control.stored_layout;
}

backend::ScreenRect scaled_bounds(const TControl::StoredLayout& at, int multiplier, int divisor) {
  return {scaled(at.left, multiplier, divisor), scaled(at.top, multiplier, divisor),
          scaled(at.width, multiplier, divisor), scaled(at.height, multiplier, divisor)};
}

// Where the rectangle reaches beyond the area it moves in, and where it is larger it takes the
// area's size, from its top-left corner.
backend::ScreenRect inside(backend::ScreenRect outer, const backend::ScreenRect& area) {
  // An empty area gives nothing to fit into, and the rectangle is returned as it came.
  if (area.width <= 0 || area.height <= 0)
    return outer;
  // The size is cut before the position is clamped: with a wider rectangle the upper bound would
  // lie below the lower one, which std::clamp does not allow. In an area from 0 to 1920, a width
  // of 400 at 1800 moves to 1520.
  outer.width = std::min(outer.width, area.width);
  outer.height = std::min(outer.height, area.height);
  outer.left = std::clamp(outer.left, area.left, area.left + area.width - outer.width);
  outer.top = std::clamp(outer.top, area.top, area.top + area.height - outer.height);
  return outer;
}

}  // namespace

template <typename F>
void TForm::for_each_control(F visit) const {
  for (int i = 0; i < ComponentCount(); ++i) {
    // Components that are not controls, and controls with another parent, are passed over.
    if (auto* control = dynamic_cast<TControl*>(Components(i)); control && control->Parent == this)
      visit(*control);
  }
}

const TControl::StoredLayout& TForm::keep_stored_layout() {
  if (stored_pixels_per_inch_ <= 0) {
    stored_pixels_per_inch_ = PixelsPerInch;
    stored_text_height_ = TextHeight;
    for_each_control(keep_layout);
  }
  return keep_layout(*this);
}

void TForm::lay_out(int pixels_per_inch, backend::ScreenRect outer) {
  const StoredLayout& form_layout = keep_stored_layout();
  const int stored = stored_pixels_per_inch_;
  if (pixels_per_inch != PixelsPerInch && pixels_per_inch > 0 && stored > 0) {
    for_each_control([&](TControl& control) {
      // A control added since the layout was kept stays where the program put it.
      if (!control.stored_layout)
        return;
      const backend::ScreenRect bounds =
          scaled_bounds(*control.stored_layout, pixels_per_inch, stored);
      control.SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
      control.Font.Height = scaled(control.stored_layout->font_height, pixels_per_inch, stored);
    });
    Font.Height = scaled(form_layout.font_height, pixels_per_inch, stored);
    TextHeight = scaled(stored_text_height_, pixels_per_inch, stored);
    PixelsPerInch = pixels_per_inch;
  }
  const backend::ScreenRect kept = backend::capabilities.work_area != nullptr
                                       ? inside(outer, backend::capabilities.work_area(outer))
                                       : outer;
  SetBounds(kept.left, kept.top, kept.width, kept.height);
}

void TForm::CreateHandle() {
  if (HandleAllocated())
    return;
  const StoredLayout& form_layout = keep_stored_layout();
  const int screen = backend::screen_pixels_per_inch();
  const bool rescaled = screen > 0 && stored_pixels_per_inch_ > 0 && screen != PixelsPerInch;
  lay_out(screen, rescaled ? scaled_bounds(form_layout, screen, stored_pixels_per_inch_)
                           : backend::ScreenRect{Left, Top, Width, Height});
  TControl::CreateHandle();
  for_each_control([](TControl& control) { control.CreateHandle(); });
  apply_tab_order();
}

void TForm::apply_tab_order() const {
  // Each stop keeps its place among the form's controls, so that controls of equal tab order
  // follow the order they were made in. (std::stable_sort would keep it by itself, but libstdc++
  // 12's instantiates a deprecated function that clang warns of.)
  struct Stop {
    int tab_order;
    std::size_t made;
    TControl* control;
  };
  std::vector<Stop> order;
  for_each_control([&](TControl& control) {
    if (control.TabOrder >= 0 && control.HandleAllocated())
      order.push_back({control.TabOrder, order.size(), &control});
  });
  std::sort(order.begin(), order.end(), [](const Stop& a, const Stop& b) {
    return std::tie(a.tab_order, a.made) < std::tie(b.tab_order, b.made);
  });
  for (std::size_t i = 1; i < order.size(); ++i)
    backend::set_tab_order(*order[i - 1].control, *order[i].control);
}

void TForm::DestroyHandle() {
  if (HandleAllocated())
    backend::hide(*this);
  for_each_control([](TControl& control) { control.DestroyHandle(); });
  TControl::DestroyHandle();
}

void TForm::density_changed(int pixels_per_inch, backend::ScreenRect suggested) {
  // The fonts are sent after the layout, which sets their new heights.
  lay_out(pixels_per_inch, suggested);
  send_fonts_and_colors();
}

void TForm::system_colors_changed() {
  send_fonts_and_colors();
}

void TForm::send_fonts_and_colors() {
  send_font_and_color();
  for_each_control([](TControl& control) { control.send_font_and_color(); });
}

void TForm::Show() {
  CreateHandle();
  backend::show(*this);
}

const ClassInfo& TForm::info() {
  constexpr bool always = true;  // a form stores its own font and density whatever their values
  // Built on the first call and shared by later ones.
  static const ClassInfo info{
      .name = "TForm",
      .parent = &TControl::info(),
      .create = [] { return std::make_unique<TForm>(); },
      .properties = {
          property<StringCodec>("Caption", &TForm::Caption),
          property<ColorCodec>("Color", &TForm::Color, always),
          property<CharsetCodec>("Font.Charset", &TForm::Font, &TFont::Charset, always),
          property<ColorCodec>("Font.Color", &TForm::Font, &TFont::Color, always),
          property<IntegerCodec>("Font.Height", &TForm::Font, &TFont::Height, always),
          property<StringCodec>("Font.Name", &TForm::Font, &TFont::Name, always),
          property<FontStyleCodec>("Font.Style", &TForm::Font, &TFont::Style, always),
          property<IntegerCodec>("PixelsPerInch", &TForm::PixelsPerInch, always),
          property<IntegerCodec>("TextHeight", &TForm::TextHeight, always),
      }};
  return info;
}

}  // namespace vcl
