// The form reader on any bytes, as the program reads its stored form: the stream is parsed,
// then read into a TForm1, whose Start button is then clicked. Whatever is read must write
// back as a stream that reads again to the same thing, at both levels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/Unit1.h"
#include "cmake/fuzz_target.h"
#include "vcl/core/component_reader.h"
#include "vcl/core/component_writer.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/form_stream.h"

namespace {

// The parsed stream writes back as the very same bytes: every float, integer type and flags
// byte as it was read.
void check_parse_round_trip(const vcl::StoredObject& parsed, std::span<const std::uint8_t> stream) {
  const std::vector<std::uint8_t> written = vcl::write_form_stream(parsed);
  if (!std::equal(written.begin(), written.end(), stream.begin(), stream.end()))
    fuzz_failure("a parsed stream writes back as other bytes");
}

// The form read, written again, reads as a form that writes the same stream.
void check_form_round_trip(const TForm1& form) {
  const std::vector<std::uint8_t> written = vcl::WriteComponent(form);
  TForm1 again;
  vcl::ReadComponent(again, written);
  if (vcl::WriteComponent(again) != written)
    fuzz_failure("a form written and read again differs");
}

// A click runs the Start action over the source view's area, so only views of a few hundred
// thousand points are clicked: enough for the built-in form's, and quick.
void click_start(TForm1& form) {
  const long long area = static_cast<long long>(form.Image1->Width) * form.Image1->Height;
  if (area <= 512 * 512)
    form.Button1->Click();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> stream(data, size);
  vcl::StoredObject parsed;
  try {
    parsed = vcl::parse_form_stream(stream);
  } catch (const vcl::EReadError&) {
    return 0;
  }
  check_parse_round_trip(parsed, stream);
  TForm1 form;
  try {
    vcl::ReadComponent(form, stream);
  } catch (const vcl::EReadError&) {
    return 0;
  }
  check_form_round_trip(form);
  click_start(form);
  return 0;
}
