#include "files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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

[[noreturn]] void fail(const char* doing, const std::string& file_name, const std::string& why) {
  throw EFileError(std::string("cannot ") + doing + " " + file_name + ": " + why);
}

}  // namespace

std::vector<std::uint8_t> read_file(const std::string& file_name, std::uint64_t max_bytes,
                                    const char* limit) {
  // Looked at before opening: opening a pipe waits for a writer, and a device such as
  // /dev/zero never ends.
  struct stat status{};
  if (stat(file_name.c_str(), &status) != 0)
    fail("read", file_name, std::strerror(errno));
  if (S_ISDIR(status.st_mode))
    fail("read", file_name, "it is a folder");
  if (S_ISCHR(status.st_mode))
    fail("read", file_name, "it is a device, not a regular file");
  if (S_ISFIFO(status.st_mode))
    fail("read", file_name, "it is a pipe, not a regular file");
  if (!S_ISREG(status.st_mode))
    fail("read", file_name, "it is not a regular file");
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > max_bytes) {
    fail("read", file_name,
         "it is " + std::to_string(size) + " bytes, more than the " + std::to_string(max_bytes) +
             " " + limit);
  }
  const File in = open(file_name, false);
  if (!in)
    fail("open", file_name + " for reading", std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  // On the heap: on the stack the chunk would be the whole 64 KiB stack of a WebAssembly
  // program.
  std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
  std::size_t got;
  // The file may have grown since it was looked at; the limit holds all the same.
  while ((got = std::fread(chunk.data(), 1, chunk.size(), in.get())) > 0) {
    if (got > max_bytes - bytes.size())
      fail("read", file_name, "it grew past the " + std::to_string(max_bytes) + " bytes " + limit);
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  }
  if (std::ferror(in.get()))
    fail("read", file_name, std::strerror(errno));
  return bytes;
}

void write_file(const std::string& file_name, std::span<const std::uint8_t> bytes) {
  File out = open(file_name, true);
  if (!out)
    fail("open", file_name + " for writing", std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
  // Closing flushes, and a failed flush is a failed write.
  if (!written || std::fclose(out.release()) != 0)
    fail("write", file_name, std::strerror(errno));
}

}  // namespace vcl
