// Writes a copy of the built program with one byte of its built-in stored form changed:
//   damaged_copy <program> <stored form> <copy> <where> <byte>
// The stored form is the compiled stream the build linked in; it is found in the program by
// its bytes, and changed wherever it is. <where> is an offset into the stream: a number, counted
// from the end when negative, or "text+n", n bytes after the first occurrence of text in the
// stream. <byte> is decimal or 0x hexadecimal. Exits 0 when the copy is written, 2 on bad input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "vcl/core/files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every place of the stream in the program: a debugging build holds a second copy as the
// constant's value in its debugging information.
std::vector<std::size_t> places_of(const Bytes& in, const Bytes& what) {
  std::vector<std::size_t> places;
  for (auto at = std::search(in.begin(), in.end(), what.begin(), what.end()); at != in.end();
       at = std::search(at + 1, in.end(), what.begin(), what.end()))
    places.push_back(static_cast<std::size_t>(at - in.begin()));
  if (places.empty())
    throw std::runtime_error("the stored form is not in the program");
  return places;
}

std::size_t offset_in(const Bytes& stream, const std::string& where) {
  const std::size_t plus = where.rfind('+');
  if (plus == std::string::npos) {
    const long long n = std::stoll(where);
    const long long at = n < 0 ? static_cast<long long>(stream.size()) + n : n;
    if (at < 0 || at >= static_cast<long long>(stream.size()))
      throw std::runtime_error("offset " + where + " lies outside the stored form");
    return static_cast<std::size_t>(at);
  }
  const std::string text = where.substr(0, plus);
  const auto found = std::search(stream.begin(), stream.end(), text.begin(), text.end());
  if (found == stream.end())
    throw std::runtime_error("\"" + text + "\" is not in the stored form");
  const std::size_t at =
      static_cast<std::size_t>(found - stream.begin()) + std::stoul(where.substr(plus + 1));
  if (at >= stream.size())
    throw std::runtime_error(where + " lies outside the stored form");
  return at;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: damaged_copy <program> <stored form> <copy> <where> <byte>\n");
    return 2;
  }
  try {
    Bytes program = vcl::read_file(argv[1]);
    const Bytes stream = vcl::read_file(argv[2]);
    const std::size_t at = offset_in(stream, argv[4]);
    const unsigned long byte = std::stoul(argv[5], nullptr, 0);
    if (byte > 0xFF)
      throw std::runtime_error(std::string(argv[5]) + " is not a byte");
    for (const std::size_t start : places_of(program, stream))
      program[start + at] = static_cast<std::uint8_t>(byte);
    vcl::write_file(argv[3], program);
    std::printf("offset %zu of the stored form: %02x -> %02lx\n", at, stream[at], byte);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "damaged_copy: %s\n", e.what());
    return 2;
  }
  return 0;
}
