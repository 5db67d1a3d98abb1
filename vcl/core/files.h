#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vcl {

// Whole-file reads and writes of files named as the C library names them: in UTF-8 on Linux,
// in the ANSI code page on Windows. Failures raise EFileError naming the file.
std::vector<std::uint8_t> read_file(const std::string& file_name);
void write_file(const std::string& file_name, std::span<const std::uint8_t> bytes);

}  // namespace vcl
