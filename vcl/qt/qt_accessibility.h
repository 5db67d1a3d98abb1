#pragma once

#include <QAccessible>
#include <QWidget>

namespace vcl::qt {

// Gives the backend's own widgets their roles for screen readers, once the QApplication exists.
void install_accessibility();
// The role a screen reader is told a widget of no class of its own to Qt has.
void set_accessible_role(QWidget& widget, QAccessible::Role role);

}  // namespace vcl::qt
