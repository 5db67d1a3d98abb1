#include <filesystem>
#include <string>

#include "vcl/headless/headless.h"

// The C runtime's record of the executable's path: Windows' and GNU's have different names.
#ifdef _WIN32
#include <stdlib.h>
static const char* executable_path() {
  return _pgmptr;
}
#else
#include <errno.h>
static const char* executable_path() {
  return program_invocation_name;
}
#endif

namespace vcl::headless {

std::string executable_name() {
  return std::filesystem::path(executable_path()).stem().string();
}

}  // namespace vcl::headless
