// The program's page with a chart that fails at its VCL_FAILING_POINT-th point write, once,
// as a drawing surface that cannot be made would: the first Start action stops there.
#include "app/tests/failing_chart.h"
#include "vcl/web/tests/changed_program_page.h"

int main() {
  return run_changed_program_page([](TForm1& form) {
    // The page outlives the entry, so the failing chart does too.
    static failing_chart::FailingChart failing(*form.Image2, VCL_FAILING_POINT);
  });
}
