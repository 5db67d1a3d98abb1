#include "application.h"

#include <cstdio>
#include <new>
#include <string>

#include "exceptions.h"

namespace vcl {
namespace {

TApplication application_object;

}  // namespace

TApplication* const Application = &application_object;

TApplication::~TApplication() {
  DestroyForms();
  Disconnect();
}

void TApplication::Terminate() {
  terminated_ = true;
  backend::quit_loop();
}

void TApplication::HandleException(const std::exception& failure) const noexcept {
  try {
    backend::show_error(Title, failure.what());
  } catch (...) {
    // No window system to show it on, or no memory for the box: whoever started the program
    // still learns why it failed.
    std::fprintf(stderr, "%s: %s\n", Title.c_str(), failure.what());
  }
}

// An icon short of memory is no reason to keep the window from the user.
void TApplication::show_icon() {
  try {
    backend::capabilities.set_icon(*main_form_, Icon);
  } catch (const std::bad_alloc&) {
    HandleException(EOutOfResources("not enough memory to show the program's icon (" +
                                    std::to_string(Icon.Width()) + " x " +
                                    std::to_string(Icon.Height()) + " points)"));
  }
}

void TApplication::DestroyForms() {
  DestroyComponents();
  main_form_ = nullptr;
  terminated_ = false;
}

void TApplication::Disconnect() {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* form = dynamic_cast<TForm*>(Components(i)))
      form->DestroyHandle();
  }
  backend::close_session();
}

void TApplication::adopt_form(std::unique_ptr<TForm> form) {
  TForm* adopted = form.get();
  InsertComponent(std::move(form));
  if (main_form_ == nullptr)
    main_form_ = adopted;
}

}  // namespace vcl
