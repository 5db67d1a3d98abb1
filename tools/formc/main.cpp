// The form compiler: `formc FORM.dfm OUT.bin` writes the binary form stream of a text form.
// Pictures named in the form are looked for beside it.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/formc/text_form.h"
#include "vcl/core/files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FORM.dfm OUT.bin\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path source = argv[1];
    const std::vector<std::uint8_t> text = vcl::read_file(source.string());
    const vcl::StoredObject form = formc::parse_text_form(
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), source.string(),
        source.parent_path());
    vcl::write_file(argv[2], vcl::write_form_stream(form));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
