// The window suite's entry on the page: the page's test in node waits for the status given
// here and reads GoogleTest's output, which the page keeps (window_suite_web_report.js).
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

EM_JS(void, js_suite_ended, (int status), { Module.windowSuite.status = status; });

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  js_suite_ended(status);
  return status;
}
