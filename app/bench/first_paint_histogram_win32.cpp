// The Windows program's own start-up, as its entry runs it, ended after the first paint of the
// window's chart view.
#include "app/Unit1.h"
#include "vcl/core/application.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_native.h"

#include "app/bench/first_paint_win32.h"

int main() {
  using vcl::Application;
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->CreateHandle();
  const QuitAfterFirstPaint probe(vcl::win32::native(*Form1->Image2).window,
                                  [] { Application->Terminate(); });
  Application->Run();
  return 0;
}
