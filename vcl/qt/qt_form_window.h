#pragma once

#include <QMargins>
#include <QWidget>

#include "vcl/core/form.h"

namespace vcl::qt {

// The top-level window of a form. The form's bounds are the window's outer rectangle, frame
// included, while Qt sizes a window without its frame; the frame's extents are known only once
// the window manager has framed the window, so the window fits itself again when they first
// arrive. From then on the user and the window manager place it, and its moves and sizes go
// back to the form, so that a restored window returns to where the user left it. On a screen
// of another density the form is laid out again for it, and a change of the application's
// palette, the desktop's colours, is passed on to the form.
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
  // Tells the form of the density of the screen the window is now on, where it is not the
  // form's: the suggested rectangle is the window's scaled about its centre, which keeps it
  // on that screen.
  void follow_screen_density();

  TForm& form_;
  // Whether the frame was known when the window was last placed.
  bool placed_framed_ = false;
};

}  // namespace vcl::qt
