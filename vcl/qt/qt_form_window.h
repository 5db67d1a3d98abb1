#pragma once

#include <QMargins>
#include <QWidget>

#include "vcl/core/form.h"

namespace vcl::qt {

// The top-level window of a form. The form's bounds are the window's outer rectangle, frame
// included, while Qt sizes a window without its frame; the frame's extents are known only once
// the window manager has framed the window, so the window fits itself again when they arrive.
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
  QMargins placed_with_;
};

}  // namespace vcl::qt
