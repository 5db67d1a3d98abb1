#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bmp.h"
#include "canvas.h"
#include "colors.h"
#include "component.h"

namespace vcl {

// A picture of 24 bits a point. Its drawing surface is created on first use.
class TBitmap : public TPersistent {
 public:
  TBitmap();
  ~TBitmap() override;

  // Reads as `Bitmap->Canvas->Pixels[x][y]`. The canvas is made in place inside the bitmap,
  // so reaching it costs a test rather than a pointer to follow.
  class CanvasSlot {
   public:
    explicit CanvasSlot(TBitmap& bitmap) : bitmap_(bitmap) {}
    TCanvas* operator->() {
      if (!canvas_)
        canvas_.emplace(bitmap_);
      return &*canvas_;
    }
    operator TCanvas*() { return operator->(); }

   private:
    TBitmap& bitmap_;
    std::optional<TCanvas> canvas_;
  };
  CanvasSlot Canvas{*this};

  // Lets a bitmap member read like the platform's bitmap property: `Picture->Bitmap->Canvas`.
  TBitmap* operator->() { return this; }

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  // Keeps the points inside both the old and the new size; new points are black.
  void SetSize(int width, int height);

  void LoadFromBytes(std::span<const std::uint8_t> bmp_file);
  std::vector<std::uint8_t> SaveToBytes() const;
  // File names as read_file and write_file take them (files.h).
  void LoadFromFile(const std::string& file_name);
  void SaveToFile(const std::string& file_name) const;
  void Assign(const TBitmap& source);

  // Rows top-down, `Width() * 3` bytes each, blue, green, red.
  std::uint8_t* ScanLine(int row) { return image_.bgr.data() + row_offset(row); }
  const std::uint8_t* ScanLine(int row) const { return image_.bgr.data() + row_offset(row); }

  // The point's exact colour, or clInvalid outside the bitmap.
  TColor pixel(int x, int y) const {
    // Every field is read before the test, so that in a loop over points the compiler sees
    // them read on every pass and keeps them in registers.
    const int width = image_.width;
    const int height = image_.height;
    const std::uint8_t* points = image_.bgr.data();
    if (!contains(x, y, width, height))
      return clInvalid;
    const std::uint8_t* p = points + point_offset(x, y, width);
    return RGB(p[2], p[1], p[0]);
  }
  // Sets a plain 24-bit colour; outside the bitmap nothing happens. Returns whether a point
  // was written.
  bool set_pixel(int x, int y, TColor rgb) {
    if (!contains(x, y))
      return false;
    std::uint8_t* p = point(x, y);
    p[0] = GetBValue(rgb);
    p[1] = GetGValue(rgb);
    p[2] = GetRValue(rgb);
    return true;
  }

  // Told once when the bitmap changes. Drawing goes on without telling again until whoever
  // shows the bitmap has taken the change (take_change), so that a burst of point writes costs
  // one notification rather than one each.
  TNotifyEvent OnChange;
  void Changed() {
    if (!change_pending_)
      announce_change();
  }
  void take_change() { change_pending_ = false; }
  bool change_pending() const { return change_pending_; }

 private:
  static bool contains(int x, int y, int width, int height) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height);
  }
  bool contains(int x, int y) const { return contains(x, y, image_.width, image_.height); }
  static std::size_t point_offset(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           3;
  }
  std::size_t row_offset(int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(image_.width) * 3;
  }
  std::uint8_t* point(int x, int y) { return image_.bgr.data() + point_offset(x, y, image_.width); }
  void announce_change();

  Rgb24Image image_;
  bool change_pending_ = false;
};

inline TCanvas::PixelRef::operator TColor() const {
  return bitmap_.pixel(x_, y_);
}

inline const TCanvas::PixelRef& TCanvas::PixelRef::operator=(TColor color) const {
  if (bitmap_.set_pixel(x_, y_, ColorToRGB(color)))
    bitmap_.Changed();
  return *this;
}

}  // namespace vcl
