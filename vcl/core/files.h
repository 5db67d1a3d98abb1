#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vcl {

// Whole-file reads and writes; failures raise EFileError naming the file.
std::vector<std::uint8_t> read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace vcl
