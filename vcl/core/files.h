#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vcl {

// Whole-file reads and writes of files named in UTF-8; failures raise EFileError naming the
// file.
std::vector<std::uint8_t> read_file(const std::string& file_name);
void write_file(const std::string& file_name, std::span<const std::uint8_t> bytes);

}  // namespace vcl
