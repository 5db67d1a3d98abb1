#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#endif

#include "exceptions.h"

// Plain C files and descriptors rather than C++ file streams and filesystem paths: those bring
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
File open_to_read(const std::string& file_name) {
  return File(std::fopen(file_name.c_str(), "rb"));
}

[[noreturn]] void fail(const char* doing, const std::string& file_name, const std::string& why) {
  throw EFileError(std::string("cannot ") + doing + " " + file_name + ": " + why);
}

// The few calls where the two systems differ: how a file's bytes reach the disk, how a file
// takes another's place in one step, the system's reason for the failure of that, the file
// a symbolic link names (Windows programs are not given such links) and the limit on a file's
// size (Windows has none).
#ifdef _WIN32
constexpr int binary_flag = O_BINARY;
constexpr int private_flag = O_NOINHERIT;

// A read-only file's attribute came with the mode it was made with.
void keep_permissions(int, mode_t) {}

bool over_file_size_limit(std::size_t) {
  return false;
}

bool flush_to_disk(int fd) {
  return _commit(fd) == 0;
}

bool replace(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

std::string system_reason() {
  char text[512];
  DWORD size = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                              GetLastError(), 0, text, sizeof text, nullptr);
  while (size > 0 && (text[size - 1] == '\n' || text[size - 1] == '\r' || text[size - 1] == '.'))
    --size;
  return std::string(text, size);
}

std::string final_path(const std::string& file_name) {
  return file_name;
}
#else
constexpr int binary_flag = 0;
constexpr int private_flag = O_CLOEXEC;

// The umask took its bits off the old file's permissions; the file in its place keeps them.
void keep_permissions(int fd, mode_t permissions) {
  fchmod(fd, permissions);
}

// Told before a byte is written: a write past the limit raises SIGXFSZ, which ends the program
// unless it is ignored, leaving the temporary file behind.
bool over_file_size_limit(std::size_t size) {
  struct rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
         size > limit.rlim_cur;
}

bool flush_to_disk(int fd) {
  return fsync(fd) == 0;
}

std::string folder_of(const std::string& file_name) {
  const std::size_t slash = file_name.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : file_name.substr(0, slash);
}

bool replace(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0)
    return false;
  // The rename is in the folder's entries, which reach the disk apart from the file's bytes.
  // The new file is in place already, so a folder that cannot be flushed (some file systems
  // refuse it) is not a failed write.
  const int folder = ::open(folder_of(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    ::close(folder);
  }
  return true;
}

std::string system_reason() {
  return std::strerror(errno);
}

// The file a link names is the one written, as writing through the link in place did; the
// link stays.
std::string final_path(const std::string& file_name) {
  struct stat status{};
  if (lstat(file_name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
    return file_name;
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(file_name.c_str(), nullptr),
                                                             &std::free);
  return resolved ? std::string(resolved.get()) : file_name;
}
#endif

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const unsigned int chunk =
        static_cast<unsigned int>(std::min<std::size_t>(bytes.size(), std::size_t{1} << 30));
    const auto written = ::write(fd, bytes.data(), chunk);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      if (written == 0)
        errno = ENOSPC;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file beside the target, with the target's permissions, or for a new target those the
// process gives new files (0666 less its umask); removed unless it has been renamed, which
// clears its name.
struct TemporaryFile {
  std::string name;
  int fd = -1;

  TemporaryFile(const std::string& target, const struct stat* old) {
    const mode_t permissions = old ? old->st_mode & 07777 : 0666;
    // Another writer of the same target, or one that was stopped, may hold a name already.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      name = target + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
      fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | private_flag | binary_flag,
                  permissions);
      if (fd >= 0 || errno != EEXIST)
        break;
    }
    if (fd < 0) {
      name.clear();
      return;
    }
    if (old)
      keep_permissions(fd, permissions);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    const int error = errno;
    if (fd >= 0)
      ::close(fd);
    if (!name.empty())
      ::unlink(name.c_str());
    errno = error;
  }

  // Every byte on the disk before the file can take the target's place.
  bool close() {
    const bool flushed = flush_to_disk(fd);
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    fd = -1;
    if (!flushed)
      errno = error;
    return flushed && closed;
  }
};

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
  const File in = open_to_read(file_name);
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
  struct stat status{};
  const bool exists = stat(file_name.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode))
    fail("write", file_name, "it is a folder");
  // A device or a pipe holds no old contents to keep, and renaming over it would put a file
  // in its place (/dev/null, for one, run as root).
  if (exists && !S_ISREG(status.st_mode)) {
    const int out = ::open(file_name.c_str(), O_WRONLY | private_flag | binary_flag);
    if (out < 0)
      fail("open", file_name + " for writing", std::strerror(errno));
    const bool written = write_all(out, bytes);
    const int write_error = errno;
    if (::close(out) != 0 || !written)
      fail("write", file_name, std::strerror(written ? errno : write_error));
    return;
  }
  // The new contents go to a file beside the old one, on the same file system, and take the
  // old one's place only once they are all on the disk: a full disk, a file size limit or a
  // crash leaves the old file as it was, never a part of the new one.
  if (over_file_size_limit(bytes.size()))
    fail("write", file_name, std::strerror(EFBIG));
  const std::string target = exists ? final_path(file_name) : file_name;
  TemporaryFile temporary(target, exists ? &status : nullptr);
  if (temporary.fd < 0)
    fail("open", file_name + " for writing", std::strerror(errno));
  if (!write_all(temporary.fd, bytes) || !temporary.close())
    fail("write", file_name, std::strerror(errno));
  if (!replace(temporary.name, target))
    fail("write", file_name, system_reason());
  temporary.name.clear();
}

}  // namespace vcl
