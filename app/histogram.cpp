#include <exception>

#include "app/Unit1.h"
#include "vcl/core/application.h"

int main() {
  using vcl::Application;
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const std::exception& failure) {
    // A failure before the loop runs, such as a damaged stored form, ends the program; the
    // window system goes before exit takes apart what it made for the error box.
    Application->HandleException(failure);
    Application->Disconnect();
    return 1;
  }
  return 0;
}
