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
    // A failure before the loop runs, such as a damaged stored form, ends the program.
    Application->HandleException(failure);
    return 1;
  }
  return 0;
}
