// The form compiler. `formc IN OUT.bin` writes the binary form stream of IN; `formc --text IN
// OUT.dfm` writes its text form; `formc --caption IN OUT.txt` the caption of its root object,
// which a build gives a program's page as its title. IN is a text form, a bare "TPF0" stream
// or a binary .dfm. Pictures named in a text form are looked for beside it.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "tools/formc/form_file.h"
#include "tools/formc/text_form.h"
#include "tools/formc/text_writer.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/files.h"

namespace {

constexpr char usage[] =
    "usage: formc IN OUT.bin            the binary form stream of IN\n"
    "       formc --text IN OUT.dfm     the text form of IN\n"
    "       formc --caption IN OUT.txt  the caption of IN's root object, as UTF-8\n"
    "IN is a text form, a binary form stream (\"TPF0\") or a binary .dfm; a binary form\n"
    "stream is written unchanged. Pictures named in a text form (bitmap 'file.bmp') are\n"
    "looked for beside it. Mistakes are reported as file:line:column: message, exit code 1.\n";

// One form in both shapes, so that either output mode finds what it writes.
struct Form {
  vcl::StoredObject root;
  std::vector<std::uint8_t> stream;
};

// Fills both members whichever kind of input it gets: a binary form is parsed into root, a text
// form is compiled to root and then serialized.
Form read_form(const std::filesystem::path& source) {
  const std::vector<std::uint8_t> bytes =
      vcl::read_file(source.string(), vcl::max_form_stream_bytes, "that a form stream holds");
  Form form;
  if (const auto stream = formc::binary_form_stream(bytes)) {
    // The span points into bytes, which ends with this function, so the stream is copied out.
    form.stream.assign(stream->begin(), stream->end());
    // Parsing happens even when just the stream is wanted, so one that the parser rejects is not
    // written out.
    form.root = vcl::parse_form_stream(form.stream);
  } else {
    form.root = formc::parse_text_form(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        source.string(), source.parent_path());
    form.stream = vcl::write_form_stream(form.root);
  }
  // The limit given to read_file concerns the input, while a compiled text form has a size of its
  // own, so the result is measured too.
  if (form.stream.size() > vcl::max_form_stream_bytes) {
    throw vcl::EWriteError("the form stream is " + std::to_string(form.stream.size()) +
                           " bytes, more than the " + std::to_string(vcl::max_form_stream_bytes) +
                           " that a program is built with");
  }
  return form;
}

// The root object's Caption as UTF-8, empty where it has none.
std::string root_caption(const vcl::StoredObject& root) {
  for (const vcl::StoredProperty& property : root.properties) {
    if (property.name == "Caption" && property.value.is_string())
      return vcl::stored_string_text(property.value);
  }
  return "";
}

void write_text(const std::filesystem::path& target, const std::string& text) {
  vcl::write_file(target.string(),
                  std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1 || (argc == 2 && std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(usage, stdout);
    return 0;
  }
  const bool to_text = std::strcmp(argv[1], "--text") == 0;
  const bool to_caption = std::strcmp(argv[1], "--caption") == 0;
  const bool option = to_text || to_caption;
  if (argc != (option ? 4 : 3)) {
    std::fputs(usage, stderr);
    return 2;
  }
  const std::filesystem::path source = argv[option ? 2 : 1];
  const std::filesystem::path target = argv[option ? 3 : 2];
  try {
    const Form form = read_form(source);
    if (to_text)
      write_text(target, formc::write_text_form(form.root));
    else if (to_caption)
      write_text(target, root_caption(form.root));
    else
      vcl::write_file(target.string(), form.stream);
  } catch (const formc::TextFormError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const vcl::EFileError& e) {
    // It names its file, the input or the output.
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: not enough memory for the form\n", source.string().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", source.string().c_str(), e.what());
    return 1;
  }
  return 0;
}
