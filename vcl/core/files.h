#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vcl {

// Whole-file reads and writes of files named as the C library names them: in UTF-8 on Linux,
// in the ANSI code page on Windows. Failures raise EFileError naming the file and the reason:
// the system's, or that the file is a folder, not a regular file (a device or a pipe, which
// may never end), or larger than `max_bytes`, which `limit` explains ("that a form stream
// holds").
std::vector<std::uint8_t> read_file(const std::string& file_name,
                                    std::uint64_t max_bytes = UINT64_MAX,
                                    const char* limit = "that can be read");
// A regular file is replaced whole: the bytes go to a temporary file beside it, which takes its
// place once they are all on the disk, so a failed write leaves the old file as it was.
void write_file(const std::string& file_name, std::span<const std::uint8_t> bytes);

}  // namespace vcl
