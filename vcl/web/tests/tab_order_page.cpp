// The program's page with the text box before Start in the tab order, the reverse of the
// order the controls are made in.
#include "vcl/web/tests/changed_program_page.h"

int main() {
  return run_changed_program_page([](TForm1& form) {
    form.Memo1->TabOrder = 0;
    form.Button1->TabOrder = 1;
  });
}
