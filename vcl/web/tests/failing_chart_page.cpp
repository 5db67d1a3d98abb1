// The program's page with a chart that fails at its VCL_FAILING_POINT-th point write, once,
// as a drawing surface that cannot be made would: the first Start action stops there.
#include <exception>

#include "app/Unit1.h"
#include "app/tests/failing_chart.h"
#include "vcl/core/application.h"

int main() {
  using vcl::Application;
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    // The page outlives the entry, so the failing chart does too.
    static failing_chart::FailingChart failing(*Form1->Image2, VCL_FAILING_POINT);
    Application->Run();
  } catch (const std::exception& failure) {
    Application->HandleException(failure);
    Application->Disconnect();
    return 1;
  }
  return 0;
}
