#pragma once

#include <stdexcept>
#include <string>

#include "vcl/core/form_stream.h"

namespace formc {

// A stored value that the text form cannot express, as "offset N, object X, property P: what".
class TextWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text form of a stored form, laid out as the platform's designer lays it out: two spaces
// a level, strings quoted with #nnn for what is not printable ASCII, binary data as lines of
// hexadecimal, floats with the fewest digits that give back the same bytes. The text starts
// with a UTF-8 byte-order mark when a name holds letters outside ASCII.
std::string write_text_form(const vcl::StoredObject& root);

}  // namespace formc
