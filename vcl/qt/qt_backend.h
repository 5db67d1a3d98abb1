#pragma once

#include <QPointer>
#include <QWidget>

#include "vcl/core/backend.h"
#include "vcl/core/control.h"

// What the files of the Qt backend share.
namespace vcl {

struct backend::Native {
  // Qt deletes a widget's children with it, so a handle outliving its parent's finds null.
  QPointer<QWidget> widget;
};

namespace qt {

// Raises when no session is open: no widget may be made before the QApplication.
void require_session();
// The widget behind a control that has a handle.
QWidget& widget_of(const TControl& control);
// Gives the backend's own widgets their roles for screen readers, once the QApplication exists.
void install_accessibility();

}  // namespace qt
}  // namespace vcl
