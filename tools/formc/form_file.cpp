#include "form_file.h"

#include <cstring>
#include <string>

#include "vcl/core/exceptions.h"
#include "vcl/core/form_stream.h"
#include "vcl/core/little_endian.h"

namespace formc {
namespace {

// The resource header of a binary .dfm, every number little-endian:
//   FF, WORD type      the type as an ordinal: 0A 00 is RCDATA
//   name               FF and a WORD ordinal, or the name's characters ended by a 00 byte
//   WORD               memory flags
//   DWORD              the size of the data, the form stream that follows
class ResourceHeader {
 public:
  explicit ResourceHeader(std::span<const std::uint8_t> file) : file_(file) {}

  std::span<const std::uint8_t> stream() {
    take(3);  // FF 0A 00, checked by the caller
    if (byte() == 0xFF) {
      take(2);
    } else {
      while (byte() != 0) {
      }
    }
    take(2);
    const std::uint32_t size = vcl::load_u32(take(4));
    const std::size_t start = pos_;
    if (size != file_.size() - start) {
      fail(start, "the resource header gives " + std::to_string(size) +
                      " bytes of form stream, the file holds " +
                      std::to_string(file_.size() - start));
    }
    return file_.subspan(start);
  }

 private:
  [[noreturn]] static void fail(std::size_t at, const std::string& what) {
    throw vcl::EReadError("resource header, offset " + std::to_string(at) + ": " + what);
  }
  const std::uint8_t* take(std::size_t count) {
    if (count > file_.size() - pos_)
      fail(pos_, "the file ends inside the resource header");
    const std::uint8_t* p = file_.data() + pos_;
    pos_ += count;
    return p;
  }
  std::uint8_t byte() { return *take(1); }

  std::span<const std::uint8_t> file_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::span<const std::uint8_t>> binary_form_stream(
    std::span<const std::uint8_t> file) {
  const std::string_view signature = vcl::form_stream_signature;
  if (file.size() >= signature.size() &&
      std::memcmp(file.data(), signature.data(), signature.size()) == 0)
    return file;
  if (file.size() >= 3 && file[0] == 0xFF && file[1] == 0x0A && file[2] == 0x00)
    return ResourceHeader(file).stream();
  return std::nullopt;
}

}  // namespace formc
