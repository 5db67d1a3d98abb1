// The window suite's entry on the page: the page's test in node waits for the status given
// here and reads GoogleTest's output, which the page keeps (window_suite_web_report.js). The
// page's address may give a filter of the tests, as `?gtest_filter=...`.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

EM_JS(void, js_suite_ended, (int status), { Module.windowSuite.status = status; });

EM_JS(char*, js_suite_filter, (), {
  const filter = new URLSearchParams(location.search).get('gtest_filter') || "";
  const size = lengthBytesUTF8(filter) + 1;
  const copy = _malloc(size);
  stringToUTF8(filter, copy, size);
  return copy;
});

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const std::unique_ptr<char, decltype(&std::free)> filter(js_suite_filter(), &std::free);
  if (*filter != '\0')
    GTEST_FLAG_SET(filter, filter.get());
  const int status = RUN_ALL_TESTS();
  js_suite_ended(status);
  return status;
}
