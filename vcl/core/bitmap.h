#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "bitmap_points.h"
#include "canvas.h"
#include "colors.h"
#include "component.h"

namespace vcl {

// A picture of 24 bits a point. Its points, their size and its pending change are kept in its
// canvas's pixel grid, where `Canvas->Pixels[x][y]` finds them at a fixed offset from the
// bitmap (canvas.h), as channels that no other field can alias (bitmap_points.h).
class TBitmap : public TPersistent {
 public:
  TBitmap();
  ~TBitmap() override;

  // Reads as `Bitmap->Canvas->Pixels[x][y]`. The canvas lives inside the bitmap from the start,
  // so that reaching it neither follows a pointer nor tests whether it has been made yet. The
  // bitmap's points live in it too (TCanvas::PixelGrid).
  class CanvasProxy {
   public:
    explicit CanvasProxy(TBitmap& bitmap) : canvas_(bitmap) {}
    TCanvas* operator->() { return &canvas_; }
    operator TCanvas*() { return &canvas_; }

   private:
    friend TBitmap;
    TCanvas canvas_;
  };
  CanvasProxy Canvas{*this};

  // Lets a bitmap member read like the platform's bitmap property: `Picture->Bitmap->Canvas`.
  TBitmap* operator->() { return this; }

  int Width() const { return points().width(); }
  int Height() const { return points().height(); }
  // Keeps the points inside both the old and the new size; new points are black.
  void SetSize(int width, int height);

  void LoadFromBytes(std::span<const std::uint8_t> bmp_file);
  std::vector<std::uint8_t> SaveToBytes() const;
  // File names as read_file and write_file take them (files.h).
  void LoadFromFile(const std::string& file_name);
  void SaveToFile(const std::string& file_name) const;
  void Assign(const TBitmap& source);

  // Rows top-down, `Width() * 3` bytes each, blue, green, red.
  std::uint8_t* ScanLine(int row) { return points().row(row); }
  const std::uint8_t* ScanLine(int row) const { return points().row(row); }

  // The point's exact colour, or clInvalid outside the bitmap.
  TColor pixel(int x, int y) const { return points().pixel(x, y); }

  // Told once when the bitmap changes; drawing goes on without telling again until whoever
  // shows the bitmap has taken the change (take_change), so that a burst of point writes costs
  // one notification.
  TNotifyEvent OnChange;
  // For a change made through ScanLine: every row counts as changed.
  void Changed() {
    points().mark_all_changed();
    if (!points().change_pending()) [[unlikely]]
      announce_change();
  }
  // The rows changed since the last call, whoever was told: what a view's copy of the points
  // must take again. Rows count as unchanged afterwards.
  RowRange take_changed_rows() { return points().take_changed_rows(); }
  void take_change() { points().set_change_pending(false); }
  bool change_pending() const { return points().change_pending(); }
  // How many changes have been told, failed tellings included: a view that remembers the
  // count it last showed knows whether its copy is out of date, whoever took the change.
  std::uint64_t changes_told() const { return changes_told_; }

 private:
  friend TCanvas::PixelRef;
  BitmapPoints& points() { return Canvas.canvas_.Pixels.points_; }
  const BitmapPoints& points() const { return Canvas.canvas_.Pixels.points_; }
  void announce_change();

  std::uint64_t changes_told_ = 0;
};

inline TCanvas::PixelRef::operator TColor() const {
  return grid_.points_.pixel(x_, y_);
}

inline const TCanvas::PixelRef& TCanvas::PixelRef::operator=(TColor color) const {
  BitmapPoints& points = grid_.points_;
  // The points answer whether the change must be told, so that only a write that tells loads
  // the grid's reference to its bitmap.
  if (points.set_pixel(x_, y_, ColorToRGB(color))) [[unlikely]]
    grid_.bitmap_.announce_change();
  return *this;
}

}  // namespace vcl
