#pragma once

#include <QApplication>

namespace vcl::qt {

// Loads Qt's own translations (the text box's context menu, the error box's button) for the
// user's language, where the system has them; English stays otherwise. The translator lives as
// long as `application`.
void install_toolkit_translations(QApplication& application);

}  // namespace vcl::qt
