#pragma once

#include <cstdio>
#include <cstdlib>

// Ends a fuzz target's run when a property it checks does not hold. libFuzzer saves the input
// that got here, and the corpus replay names it.
[[noreturn]] inline void fuzz_failure(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::abort();
}
