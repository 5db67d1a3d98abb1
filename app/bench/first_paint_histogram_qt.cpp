// The program's own start-up, as its entry runs it, ended after the first paint of the
// window's chart view.
#include "app/Unit1.h"
#include "app/bench/first_paint_qt.h"
#include "vcl/core/application.h"
#include "vcl/qt/qt_native.h"

int main() {
  using vcl::Application;
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->CreateHandle();
  const QuitAfterFirstPaint probe(vcl::qt::widget_of(*Form1->Image2),
                                  [] { Application->Terminate(); });
  Application->Run();
  return 0;
}
