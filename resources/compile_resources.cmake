# Writes the program's resources as C++ data, for an assembler without .incbin: each file's
# bytes as an array, and the table that vcl/embedded/embedded_resources.cpp looks names up in,
# the same one embedded_resources.S.in assembles.
#   cmake -DRESOURCES=NAME=file;... -DOUTPUT=file.cpp -P compile_resources.cmake
set(arrays "")
set(entries "")
set(index 0)
foreach(entry ${RESOURCES})
  string(REPLACE "=" ";" entry ${entry})
  list(GET entry 0 name)
  list(GET entry 1 file)
  file(READ ${file} hex HEX)
  file(SIZE ${file} size)
  string(REGEX REPLACE "(..)" "0x\\1," bytes "${hex}")
  # Lines of 32 bytes, so that the source stays readable by the tools that look at it.
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
  string(APPEND arrays "alignas(16) const std::uint8_t data${index}[] = {\n${bytes}};\n")
  string(APPEND entries "    {\"${name}\", data${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new "// Written by resources/compile_resources.cmake.
#include \"vcl/embedded/embedded_resources.h\"

namespace {
${arrays}}  // namespace

extern \"C\" const vcl::EmbeddedResource vcl_embedded_resources[] = {
${entries}    {nullptr, nullptr, 0},
};
")
file(RENAME ${OUTPUT}.new ${OUTPUT})
