#include "form.h"

#include "property_codecs.h"

namespace vcl {

const ClassInfo& TForm::info() {
  constexpr bool always = true;  // a form stores its own font and density whatever their values
  static const ClassInfo info{
      "TForm",
      &TControl::info(),
      [] { return std::make_unique<TForm>(); },
      {
          property<TForm, StringCodec>(
              "Caption", [](TForm & c) -> auto& { return c.Caption; }),
          property<TForm, ColorCodec>(
              "Color", [](TForm & c) -> auto& { return c.Color; }, always),
          property<TForm, CharsetCodec>(
              "Font.Charset", [](TForm & c) -> auto& { return c.Font.Charset; }, always),
          property<TForm, ColorCodec>(
              "Font.Color", [](TForm & c) -> auto& { return c.Font.Color; }, always),
          property<TForm, IntegerCodec>(
              "Font.Height", [](TForm & c) -> auto& { return c.Font.Height; }, always),
          property<TForm, StringCodec>(
              "Font.Name", [](TForm & c) -> auto& { return c.Font.Name; }, always),
          property<TForm, FontStyleCodec>(
              "Font.Style", [](TForm & c) -> auto& { return c.Font.Style; }, always),
          property<TForm, IntegerCodec>(
              "PixelsPerInch", [](TForm & c) -> auto& { return c.PixelsPerInch; }, always),
          property<TForm, IntegerCodec>(
              "TextHeight", [](TForm & c) -> auto& { return c.TextHeight; }, always),
      },
      {},
      {}};
  return info;
}

}  // namespace vcl
