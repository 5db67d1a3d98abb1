// Writes a C++ source holding files as named resources of the executable:
//   embed_resources OUT.cpp NAME=FILE...
// The Linux build links the output instead of the Windows resource script.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "vcl/core/files.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.cpp NAME=FILE...\n", argv[0]);
    return 2;
  }
  try {
    std::ostringstream out;
    std::ostringstream table;
    out << "#include \"vcl/embedded/embedded_resources.h\"\n\nnamespace vcl {\nnamespace {\n";
    // The argument index names each array, so argv[2] becomes resource2 and repeated NAMEs still
    // get distinct arrays.
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      // Splitting at the first '=' lets FILE contain more: "A=b=c" gives name A and file b=c.
      const auto eq = arg.find('=');
      if (eq == std::string::npos || eq == 0)
        throw std::runtime_error("not NAME=FILE: " + arg);
      const std::string name = arg.substr(0, eq);
      const auto bytes = vcl::read_file(arg.substr(eq + 1));
      out << "const std::uint8_t resource" << i << "[] = {";
      for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (k % 24 == 0)
          out << '\n';
        // Printed as a number, since a character-typed byte would be streamed raw.
        out << static_cast<int>(bytes[k]) << ',';
      }
      out << "};\n";
      // Rows collect separately because the table must follow all the arrays it points to.
      table << "    {\"" << name << "\", resource" << i << ", sizeof resource" << i << "},\n";
    }
    out << "}  // namespace\n\nconst EmbeddedResource embedded_resources[] = {\n"
        << table.str() << "};\nconst std::size_t embedded_resource_count = " << argc - 2
        << ";\n\n}  // namespace vcl\n";
    // Opening truncates the output, so it waits until every argument has been parsed; a malformed
    // one leaves the old file intact.
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    // A failed open also ends up here, as the stream stays in its failed state.
    if (!file.flush())
      throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "embed_resources: %s\n", e.what());
    return 1;
  }
  return 0;
}
