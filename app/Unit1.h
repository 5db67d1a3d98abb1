#pragma once

#include "vcl/core/button.h"
#include "vcl/core/form.h"
#include "vcl/core/image.h"
#include "vcl/core/memo.h"

// The main form: the source picture, the chart it is counted into, the Start button and a
// text box. Its components come from the stored form "TFORM1".
class TForm1 : public vcl::TForm {
 public:
  vcl::TImage* Image1 = nullptr;
  vcl::TButton* Button1 = nullptr;
  vcl::TImage* Image2 = nullptr;
  vcl::TMemo* Memo1 = nullptr;

  void Button1Click(vcl::TObject* Sender);

  static const vcl::ClassInfo& info();
  const vcl::ClassInfo& class_info() const override { return info(); }
};

extern TForm1* Form1;
