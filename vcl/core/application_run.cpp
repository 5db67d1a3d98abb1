#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "application.h"
#include "component_reader.h"
#include "exceptions.h"
#include "published.h"
#include "resources.h"

// What the program's entry calls, apart from the application object itself: these find the
// stored forms and the icon among the program's resources, so only a program that has them
// links them. A build tool that links a backend gets the application object without them.
namespace vcl {

void TApplication::Initialize() {
  // Before the session: a failure to open it is told under the title.
  if (Title.empty())
    Title = backend::program_name();
  backend::open_session();
  // A program that ends without Run finishing or Disconnect still leaves the window system
  // before exit destroys the window system's static state made so far.
  static const bool registered = std::atexit([] { Application->Disconnect(); }) == 0;
  (void)registered;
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
  // connection must go first, however the program ends. The end of the loop disconnects
  // (events::loop_ended), which may come after Run has returned; a failure leaves the session
  // open for the caller's handler to show it in the error box, then to disconnect.
  main_form_->CreateHandle();
  if (!Icon.Empty() && backend::capabilities.set_icon != nullptr)
    show_icon();
  main_form_->Show();
  if (terminated_)
    Disconnect();
  else
    backend::run_loop();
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

}  // namespace vcl
