/*
 * Ties the form to the histogram code: a click on Start hands both images to the drawing routine,
 * and the class description pairs names with the members and handler they stand for.
 */
#include "app/Unit1.h"

#include "histogram/red_histogram.h"
#include "vcl/core/published.h"

// Null until Application->CreateForm(Form1) has run, so code that dereferences it must come after
// that call.
TForm1* Form1 = nullptr;

void TForm1::Button1Click(vcl::TObject*) {
  histogram::DrawRedHistogram(Image1, Image2);
}

const vcl::ClassInfo& TForm1::info() {
  using vcl::published_field;
  // Built on the first call, which also runs the parent's info(), so neither depends on the order
  // in which files initialise their statics.
  static const vcl::ClassInfo info{.name = "TForm1",
                                   .parent = &vcl::TForm::info(),
                                   .create = [] { return std::make_unique<TForm1>(); },
                                   .fields =
                                       {
                                           published_field("Image1", &TForm1::Image1),
                                           published_field("Button1", &TForm1::Button1),
                                           published_field("Image2", &TForm1::Image2),
                                           published_field("Memo1", &TForm1::Memo1),
                                       },
                                   .methods = {
                                       vcl::published_method("Button1Click", &TForm1::Button1Click),
                                   }};
  return info;
}
