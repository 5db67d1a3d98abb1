#pragma once

#include <memory>
#include <string>

#include "component.h"
#include "form.h"

namespace vcl {

// The application object: it owns the forms, the first of which is the main form.
class TApplication : public TComponent {
 public:
  void Initialize() {}

  // Creates a form of class F from the stored form named after the class in upper case
  // ("TFORM1"), stores it in `reference` and keeps it. A form that cannot be read is freed
  // whole and the failure raised.
  template <typename F>
  void CreateForm(F*& reference) {
    auto form = std::make_unique<F>();
    load_stored_form(*form);
    reference = form.get();
    adopt_form(std::move(form));
  }

  TForm* MainForm() const { return main_form_; }
  std::string Title;

 private:
  void load_stored_form(TForm& form);
  void adopt_form(std::unique_ptr<TForm> form);

  TForm* main_form_ = nullptr;
};

// The one application object of the program.
extern TApplication* const Application;

}  // namespace vcl
