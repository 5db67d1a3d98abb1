#include "application.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "exceptions.h"
#include "form_streaming.h"
#include "published.h"
#include "resources.h"

namespace vcl {
namespace {

TApplication application_object;

}  // namespace

TApplication* const Application = &application_object;

TApplication::~TApplication() {
  DestroyForms();
  disconnect();
}

void TApplication::Initialize() {
  if (session_)
    return;
  session_ = backend::open_session();
  // A program that ends without finishing Run still leaves the window system before exit
  // destroys the window system's own static state, which exists by now and so goes after this.
  static const bool registered = std::atexit([] { Application->disconnect(); }) == 0;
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
  main_form_->CreateHandle();
  if (!Icon.Empty())
    backend::set_icon(*main_form_, Icon);
  main_form_->Show();
  if (!terminated_)
    backend::run_loop();
  // The window system's static state may have grown while the loop ran, and is destroyed at
  // exit before anything registered earlier; its windows and connection must go first.
  disconnect();
}

void TApplication::Terminate() {
  terminated_ = true;
  backend::quit_loop();
}

void TApplication::HandleException(const std::exception& failure) const {
  backend::show_error(Title, failure.what());
}

void TApplication::DestroyForms() {
  DestroyComponents();
  main_form_ = nullptr;
  terminated_ = false;
}

void TApplication::disconnect() {
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* form = dynamic_cast<TForm*>(Components(i)))
      form->DestroyHandle();
  }
  session_.reset();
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
