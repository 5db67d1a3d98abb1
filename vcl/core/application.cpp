#include "application.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "component_reader.h"
#include "exceptions.h"
#include "published.h"
#include "resources.h"

namespace vcl {
namespace {

TApplication application_object;

}  // namespace

TApplication* const Application = &application_object;

TApplication::~TApplication() {
  DestroyForms();
  Disconnect();
}

void TApplication::Initialize() {
  backend::open_session();
  // A program that ends without Run finishing or Disconnect still leaves the window system
  // before exit destroys the window system's static state made so far.
  static const bool registered = std::atexit([] { Application->Disconnect(); }) == 0;
  (void)registered;
  if (Title.empty())
    Title = backend::program_name();
  if (Icon.Empty()) {
    const std::vector<std::uint8_t> icon = FindIconResource("MAINICON");
    if (!icon.empty())
      Icon.LoadFromBytes(icon);
  }
}

void TApplication::Run() {
  if (main_form_ == nullptr)
    return;
  Initialize();
  // The window system's static state may have grown while the form was shown and the loop
  // ran, and is destroyed at exit before anything registered earlier; its windows and
  // connection must go first, however Run ends.
  try {
    main_form_->CreateHandle();
    if (!Icon.Empty())
      backend::set_icon(*main_form_, Icon);
    main_form_->Show();
    if (!terminated_)
      backend::run_loop();
  } catch (...) {
    Disconnect();
    throw;
  }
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

void TApplication::load_stored_form(TForm& form) {
  std::string resource(form.class_info().name);
  std::transform(resource.begin(), resource.end(), resource.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  const std::span<const std::uint8_t> stream = FindResourceData(resource);
  if (stream.empty())
    throw EResNotFound("resource " + resource + " not found");
  ReadComponent(form, stream);
}

void TApplication::adopt_form(std::unique_ptr<TForm> form) {
  TForm* adopted = form.get();
  InsertComponent(std::move(form));
  if (main_form_ == nullptr)
    main_form_ = adopted;
}

}  // namespace vcl
