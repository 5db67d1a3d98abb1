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

// A picture of 24 bits a point.
//
// Its change, as one state machine. A change is a point write or a change of the whole
// bitmap (size, load, assignment, Changed after ScanLine writes). A write that stores a new
// colour, and every whole change, widens the changed rows (take_changed_rows), which only the
// copy a view paints from takes (ScreenCopy). Whether to tell of a change has two states:
//
//   quiet --first write or change--> told: change_pending, changes_told + 1, OnChange runs
//   told  --writes and changes-----> told, silently: a burst of writes costs one telling
//   told  --TImage::repainted------> quiet (take_change): the view took the rows and shows them
//   told  --OnChange raises--------> quiet, so that the next write tells again
//
// The first write of a burst tells even when it stores no new colour, so that a view learns
// of it and finds nothing to convert. The view counts the changes it has shown
// (TImage::needs_repaint): a change told while it could not take it, or taken by another,
// still shows at its next paint.
//
// For speed the points and the pending flag live in the canvas's pixel grid
// (TCanvas::PixelGrid), at a fixed offset from the bitmap, so that a loop of
// `Canvas->Pixels[x][y]` writes loads no reference to them for every point; their channels
// are of a type no other field can alias (BitmapPoints::Channel). The flag is kept twice
// there: as change_pending and as the count of rows a write may change without telling, so
// that one bound test both keeps a write inside the bitmap and finds a burst's first write.
class TBitmap : public TPersistent {
 public:
  TBitmap();
  ~TBitmap() override;

  // Reads as `Bitmap->Canvas->Pixels[x][y]`. The canvas lives inside the bitmap from the start,
  // so that reaching it neither follows a pointer nor tests whether it has been made yet.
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

  // Told at the first change of a burst (above).
  TNotifyEvent OnChange;
  // For a change made through ScanLine: every row counts as changed.
  void Changed() {
    points().mark_all_changed();
    if (!points().change_pending()) [[unlikely]]
      announce_change();
  }
  // The rows changed since the last call, whoever was told; they count as unchanged afterwards.
  RowRange take_changed_rows() { return points().take_changed_rows(); }
  // Back to quiet: the next change tells again.
  void take_change() { points().set_change_pending(false); }
  bool change_pending() const { return points().change_pending(); }
  // Failed tellings included.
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
