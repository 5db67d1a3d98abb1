#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bmp.h"
#include "canvas.h"
#include "colors.h"
#include "component.h"

namespace vcl {

// A picture of 24 bits a point.
class TBitmap : public TPersistent {
 public:
  TBitmap();
  ~TBitmap() override;

  // Reads as `Bitmap->Canvas->Pixels[x][y]`. The canvas lives inside the bitmap from the start,
  // so that reaching it neither follows a pointer nor tests whether it has been made yet.
  class CanvasSlot {
   public:
    explicit CanvasSlot(TBitmap& bitmap) : canvas_(bitmap) {}
    TCanvas* operator->() { return &canvas_; }
    operator TCanvas*() { return &canvas_; }

   private:
    TCanvas canvas_;
  };
  CanvasSlot Canvas{*this};

  // Lets a bitmap member read like the platform's bitmap property: `Picture->Bitmap->Canvas`.
  TBitmap* operator->() { return this; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Keeps the points inside both the old and the new size; new points are black.
  void SetSize(int width, int height);

  void LoadFromBytes(std::span<const std::uint8_t> bmp_file);
  std::vector<std::uint8_t> SaveToBytes() const;
  // File names as read_file and write_file take them (files.h).
  void LoadFromFile(const std::string& file_name);
  void SaveToFile(const std::string& file_name) const;
  void Assign(const TBitmap& source);

  // Rows top-down, `Width() * 3` bytes each, blue, green, red. Bytes, as the platform gives
  // them: any object's bytes may be read and written as unsigned chars.
  std::uint8_t* ScanLine(int row) { return reinterpret_cast<std::uint8_t*>(row_start(row)); }
  const std::uint8_t* ScanLine(int row) const {
    return reinterpret_cast<const std::uint8_t*>(points_.data() + row_offset(row));
  }

  // The point's exact colour, or clInvalid outside the bitmap.
  TColor pixel(int x, int y) const {
    // Every field is read before the test, so that in a loop over points the compiler sees
    // them read on every pass and keeps them in registers.
    const int width = width_;
    const int height = height_;
    const Channel* points = points_.data();
    if (!contains(x, y, width, height))
      return clInvalid;
    const Channel* p = points + point_offset(x, y, width);
    return RGB(value(p[2]), value(p[1]), value(p[0]));
  }
  // Sets a plain 24-bit colour; outside the bitmap nothing happens. Returns whether a point
  // was written.
  bool set_pixel(int x, int y, TColor rgb) {
    const int width = width_;
    const int height = height_;
    Channel* points = points_.data();
    if (!contains(x, y, width, height))
      return false;
    Channel* p = points + point_offset(x, y, width);
    p[0] = Channel{GetBValue(rgb)};
    p[1] = Channel{GetGValue(rgb)};
    p[2] = Channel{GetRValue(rgb)};
    return true;
  }

  // Told once when the bitmap changes. Drawing goes on without telling again until whoever
  // shows the bitmap has taken the change (take_change), so that a burst of point writes costs
  // one notification rather than one each.
  TNotifyEvent OnChange;
  void Changed() {
    if (!change_pending_) [[unlikely]]
      announce_change();
  }
  void take_change() { change_pending_ = false; }
  bool change_pending() const { return change_pending_; }
  // How many changes have been told, failed tellings included: a view that remembers the
  // count it last showed knows whether its copy is out of date, whoever took the change.
  std::uint64_t changes_told() const { return changes_told_; }

 private:
  // One colour channel of a point. Not a character type, so a store to a point cannot change
  // the bitmap's size, its point pointer or its flags as far as the compiler knows: in a loop
  // of point writes those stay in registers, and a point's three stores can merge.
  enum class Channel : std::uint8_t {};
  static std::uint8_t value(Channel c) { return static_cast<std::uint8_t>(c); }

  static bool contains(int x, int y, int width, int height) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height);
  }
  static std::size_t point_offset(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           3;
  }
  std::size_t row_offset(int row) const { return point_offset(0, row, width_); }
  Channel* row_start(int row) { return points_.data() + row_offset(row); }
  void take_points(const Rgb24Image& image);
  Rgb24Image points_as_image() const;
  void announce_change();

  int width_ = 0;
  int height_ = 0;
  std::vector<Channel> points_;
  bool change_pending_ = false;
  std::uint64_t changes_told_ = 0;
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
