#include "files.h"

#include <cstdio>
#include <memory>

#include "exceptions.h"

// Plain C files rather than C++ file streams and filesystem paths: those bring
// their locale machinery into every program that links the class library, most of the
// Windows exe's size.
namespace vcl {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The name goes to the C library as it is: on Windows through the ANSI code page, which the
// names the tools and tests use (plain ASCII) pass unchanged.
File open(const std::string& file_name, bool writing) {
  return File(std::fopen(file_name.c_str(), writing ? "wb" : "rb"));
}

}  // namespace

std::vector<std::uint8_t> read_file(const std::string& file_name) {
  const File in = open(file_name, false);
  if (!in)
    throw EFileError("cannot open " + file_name + " for reading");
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  if (std::ferror(in.get()))
    throw EFileError("cannot read " + file_name);
  return bytes;
}

void write_file(const std::string& file_name, std::span<const std::uint8_t> bytes) {
  File out = open(file_name, true);
  if (!out)
    throw EFileError("cannot open " + file_name + " for writing");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
  // Closing flushes, and a failed flush is a failed write.
  if (!written || std::fclose(out.release()) != 0)
    throw EFileError("cannot write " + file_name);
}

}  // namespace vcl
