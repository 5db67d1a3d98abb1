#include "files.h"

#include <fstream>
#include <iterator>

#include "exceptions.h"

namespace vcl {

std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw EFileError("cannot open " + path.string() + " for reading");
  // A folder opens like a file on some systems, and its first read throws.
  try {
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (!in.bad())
      return bytes;
  } catch (const std::ios_base::failure&) {
  }
  throw EFileError("cannot read " + path.string());
}

void write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out)
    throw EFileError("cannot open " + path.string() + " for writing");
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out.flush())
    throw EFileError("cannot write " + path.string());
}

}  // namespace vcl
