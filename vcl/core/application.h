#pragma once

#include <exception>
#include <memory>
#include <string>

#include "backend.h"
#include "component.h"
#include "form.h"
#include "icon.h"

namespace vcl {

// The application object: it owns the forms, the first of which is the main form, and opens
// and closes the connection to the window system, which the backend holds.
class TApplication : public TComponent {
 public:
  ~TApplication() override;

  // Connects to the window system and takes the title and the icon ("MAINICON") from the
  // program. Calling it again changes nothing.
  void Initialize();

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

  // Shows the main form and delivers events until the main form is closed or Terminate is
  // called. Then, or when showing the form fails, Disconnect. Where the window system's loop
  // outlives the program's entry, it returns once the form is shown, and the loop's end
  // disconnects later (backend::run_loop).
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Where a failure escaping an event handler ends up: it is shown in an error box captioned
  // with the title, and the program goes on. Where no box can be shown, the message goes to
  // the standard error stream; the handler itself never fails.
  void HandleException(const std::exception& failure) const noexcept;

  // Takes the forms off the screen and closes the connection to the window system; the forms
  // themselves stay until the application object goes. A program that ends without Run
  // finishing, such as for a failure before the loop, calls it before returning: what the
  // window system sets up at exit time goes before anything registered after it.
  void Disconnect();

  // Frees every form; the next form created becomes the main form.
  void DestroyForms();

  TForm* MainForm() const { return main_form_; }
  // The program's name, unless the program gives another.
  std::string Title;
  TIcon Icon;

 private:
  static void load_stored_form(TForm& form);
  void show_icon();
  void adopt_form(std::unique_ptr<TForm> form);

  TForm* main_form_ = nullptr;
  bool terminated_ = false;
};

// The one application object of the program.
extern TApplication* const Application;

}  // namespace vcl
