#pragma once

#include <QMargins>
#include <QWidget>

#include "vcl/core/form.h"

namespace vcl::qt {

// The top-level window of a form. The form's bounds are the window's outer rectangle, frame
// included, while Qt sizes a window without its frame; the frame's extents are known only once
// the window manager has framed the window, so the window fits itself again when they first
// arrive. From then on the user and the window manager place it, and its moves and sizes go
// back to the form, so that a restored window returns to where the user left it.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(TForm& form);

  // Moves and sizes the window to the form's bounds.
  void place();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QMargins frame_margins() const;

  TForm& form_;
  // Whether the frame was known when the window was last placed.
  bool placed_framed_ = false;
};

}  // namespace vcl::qt
