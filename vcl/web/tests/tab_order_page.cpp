// The program's page with the text box before Start in the tab order, the reverse of the
// order the controls are made in.
#include <exception>

#include "app/Unit1.h"
#include "vcl/core/application.h"

int main() {
  using vcl::Application;
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Memo1->TabOrder = 0;
    Form1->Button1->TabOrder = 1;
    Application->Run();
  } catch (const std::exception& failure) {
    Application->HandleException(failure);
    Application->Disconnect();
    return 1;
  }
  return 0;
}
