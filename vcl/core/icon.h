#pragma once

#include <cstdint>
#include <span>

#include "component.h"
#include "ico.h"

namespace vcl {

// A window's icon, read from an icon file's bytes; empty until one is loaded.
class TIcon : public TPersistent {
 public:
  void LoadFromBytes(std::span<const std::uint8_t> ico_file) { image_ = decode_ico(ico_file); }

  bool Empty() const { return image_.rgba.empty(); }
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const Rgba32Image& image() const { return image_; }

 private:
  Rgba32Image image_;
};

}  // namespace vcl
