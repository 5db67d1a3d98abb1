#include "form.h"

#include <algorithm>
#include <vector>

#include "property_codecs.h"

namespace vcl {
namespace {

// Rounds to the nearest integer, halves away from zero, as window systems scale layouts.
int scaled(int value, int multiplier, int divisor) {
  const long long product = static_cast<long long>(value) * multiplier;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

void scale_control(TControl& control, int multiplier, int divisor) {
  control.SetBounds(
      scaled(control.Left, multiplier, divisor), scaled(control.Top, multiplier, divisor),
      scaled(control.Width, multiplier, divisor), scaled(control.Height, multiplier, divisor));
  control.Font.Height = scaled(control.Font.Height, multiplier, divisor);
}

}  // namespace

template <typename F>
void TForm::for_each_control(F visit) const {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TControl*>(Components(i)); control && control->Parent == this)
      visit(*control);
  }
}

void TForm::ScaleBy(int multiplier, int divisor) {
  scale_control(*this, multiplier, divisor);
  TextHeight = scaled(TextHeight, multiplier, divisor);
  for_each_control([&](TControl& control) { scale_control(control, multiplier, divisor); });
}

void TForm::CreateHandle() {
  if (HandleAllocated())
    return;
  const int screen = backend::screen_pixels_per_inch();
  if (screen != PixelsPerInch && PixelsPerInch > 0) {
    ScaleBy(screen, PixelsPerInch);
    PixelsPerInch = screen;
  }
  TControl::CreateHandle();
  for_each_control([](TControl& control) { control.CreateHandle(); });
  apply_tab_order();
}

void TForm::apply_tab_order() const {
  std::vector<TControl*> order;
  for_each_control([&](TControl& control) {
    if (control.TabOrder >= 0 && control.HandleAllocated())
      order.push_back(&control);
  });
  std::stable_sort(order.begin(), order.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
  for (std::size_t i = 1; i < order.size(); ++i)
    backend::set_tab_order(*order[i - 1], *order[i]);
}

void TForm::DestroyHandle() {
  if (HandleAllocated())
    backend::hide(*this);
  for_each_control([](TControl& control) { control.DestroyHandle(); });
  TControl::DestroyHandle();
}

void TForm::Show() {
  CreateHandle();
  backend::show(*this);
}

const ClassInfo& TForm::info() {
  constexpr bool always = true;  // a form stores its own font and density whatever their values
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
