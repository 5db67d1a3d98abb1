// Any bytes as a binary form stream, as `formc --text` takes it. Whatever the reader accepts
// writes back as the very same bytes, and its text form either compiles to those bytes again
// or is refused with a message that says where and why.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "cmake/fuzz_target.h"
#include "tools/formc/form_file.h"
#include "tools/formc/text_form.h"
#include "tools/formc/text_writer.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/form_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> stream;
  vcl::StoredObject parsed;
  try {
    const auto found = formc::binary_form_stream(std::span(data, size));
    if (!found)
      return 0;
    stream = *found;
    parsed = vcl::parse_form_stream(stream);
  } catch (const vcl::EReadError&) {
    return 0;
  }
  // From here on only the text writer may refuse; anything else escaping is a finding.
  const std::vector<std::uint8_t> written = vcl::write_form_stream(parsed);
  if (!std::equal(written.begin(), written.end(), stream.begin(), stream.end()))
    fuzz_failure("a stream the reader accepts writes back as other bytes");
  std::string text;
  try {
    text = formc::write_text_form(parsed);
  } catch (const formc::TextWriteError& e) {
    if (std::string(e.what()).rfind("form stream, offset ", 0) != 0)
      fuzz_failure("the text writer refuses without saying where");
    return 0;
  }
  const vcl::StoredObject compiled =
      formc::parse_text_form(text, "fuzz.dfm", "/nonexistent-form-pictures");
  const std::vector<std::uint8_t> again = vcl::write_form_stream(compiled);
  if (!std::equal(again.begin(), again.end(), stream.begin(), stream.end())) {
    std::fprintf(stderr, "%s\n", text.c_str());
    fuzz_failure("the text written from a stream compiles to other bytes");
  }
  return 0;
}
