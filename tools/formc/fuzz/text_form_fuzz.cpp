// Compiles any bytes as a text form. Whatever compiles must be a stream that the reader reads
// back, and the text form written from what it read must compile to the very same stream.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cmake/fuzz_target.h"
#include "tools/formc/text_form.h"
#include "tools/formc/text_writer.h"
#include "vcl/core/form_stream.h"

namespace {

// No pictures: `bitmap 'x'` fails to open its file, a mistake like any other; the BMP reader
// has fuzzing of its own.
const std::filesystem::path no_pictures = "/nonexistent-form-pictures";

vcl::StoredObject compile(std::string_view text) {
  return formc::parse_text_form(text, "fuzz.dfm", no_pictures);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vcl::StoredObject form;
  try {
    form = compile(text);
  } catch (const formc::TextFormError&) {
    return 0;
  }
  // From here on nothing may throw: an escaping exception ends the run as a finding.
  const std::vector<std::uint8_t> stream = vcl::write_form_stream(form);
  const vcl::StoredObject read_back = vcl::parse_form_stream(stream);
  const std::string rewritten = formc::write_text_form(read_back);
  if (vcl::write_form_stream(compile(rewritten)) != stream) {
    std::fprintf(stderr, "%s\n", rewritten.c_str());
    fuzz_failure("the text written from the stream compiles to another stream");
  }
  return 0;
}
