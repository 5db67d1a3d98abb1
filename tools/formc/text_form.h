#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "vcl/core/form_stream.h"

namespace formc {

// A mistake in a text form, as "file:line:column: message".
class TextFormError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a text form: `object Name: TClass`, `Name = value` properties, nested objects, `end`.
// `bitmap 'file.bmp'` packs that BMP file, looked for in `picture_folder`, as picture data.
vcl::StoredObject parse_text_form(std::string_view text, const std::string& file_name,
                                  const std::filesystem::path& picture_folder);

}  // namespace formc
