/*
 * Checks how a form stream is found inside a file's bytes. The tests build small files around one
 * minimal stream: a bare stream and both kinds of resource name must yield exactly that stream,
 * text must yield none, and a header that is cut short or gives the wrong size must throw.
 */
#include "tools/formc/form_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "vcl/core/exceptions.h"

namespace formc {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Nine bytes: the signature, the class name T with its length, an empty object name, and the ends
// of the property and child lists.
const Bytes stream = {'T', 'P', 'F', '0', 0x01, 'T', 0x00, 0x00, 0x00};

// A binary .dfm: the resource header (RCDATA, the name, memory flags, the size), then the stream.
Bytes binary_dfm(const Bytes& name, std::uint32_t size) {
  // The size is a parameter and not taken from the stream, so that a test can write a wrong one.
  Bytes file = name;
  file.insert(file.begin(), 3, 0xFF);
  file[1] = 0x0A;
  file[2] = 0x00;
  file.push_back(0x30);  // memory flags
  file.push_back(0x10);
  for (int i = 0; i < 4; ++i)
    file.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
  for (const std::uint8_t b : stream)
    file.push_back(b);
  return file;
}

// A missing stream becomes an empty vector, which compares unequal to the expected bytes instead
// of being dereferenced.
Bytes as_bytes(const std::optional<std::span<const std::uint8_t>>& span) {
  return span ? Bytes(span->begin(), span->end()) : Bytes{};
}

TEST(FormFile, FindsTheStreamByTheFirstBytes) {
  EXPECT_EQ(as_bytes(binary_form_stream(stream)), stream);
  const Bytes named = binary_dfm({'T', 'F', 'O', 'R', 'M', '1', 0x00}, 9);
  EXPECT_EQ(as_bytes(binary_form_stream(named)), stream);
  // A resource name may also be a number: 0xFF, then 16 bits, here 1.
  const Bytes numbered = binary_dfm({0xFF, 0x01, 0x00}, 9);
  EXPECT_EQ(as_bytes(binary_form_stream(numbered)), stream);
  const std::string text = "object Form1: TForm1\nend\n";
  EXPECT_FALSE(binary_form_stream(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
}

TEST(FormFile, RefusesADamagedResourceHeader) {
  const struct {
    Bytes file;
    const char* message;
  } cases[] = {
      {binary_dfm({'T', 0x00}, 10), "offset 11: the resource header gives 10 bytes"},
      {binary_dfm({'T', 0x00}, 8), "gives 8 bytes of form stream, the file holds 9"},
      {{0xFF, 0x0A, 0x00, 'T', 'F'}, "the file ends inside the resource header"},
      {{0xFF, 0x0A, 0x00, 'T', 0x00, 0x30}, "the file ends inside the resource header"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { binary_form_stream(c.file); },
                ::testing::ThrowsMessage<vcl::EReadError>(::testing::HasSubstr(c.message)));
  }
}

}  // namespace
}  // namespace formc
