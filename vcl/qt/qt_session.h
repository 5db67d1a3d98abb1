#pragma once

#include <QScreen>

namespace vcl::qt {

// Raises when no session is open: no widget may be made before the QApplication.
void require_session();

// The density of a screen in device pixels: its logical dots per inch times the scale the
// window system and the desktop apply to it.
int pixels_per_inch(const QScreen& screen);

}  // namespace vcl::qt
