#include <QAccessible>
#include <QAccessibleWidget>

#include "vcl/qt/qt_backend.h"
#include "vcl/qt/qt_form_window.h"
#include "vcl/qt/qt_image_view.h"

namespace vcl {
namespace {

// Qt takes the backend's widgets for plain ones, as they declare no class of their own to it;
// to a screen reader a form is a frame named by its caption, and a picture view an image
// named by its accessible name.
QAccessibleInterface* accessible_of(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<qt::FormWindow*>(object))
    return new QAccessibleWidget(window, QAccessible::Window);
  if (auto* view = dynamic_cast<qt::ImageView*>(object))
    return new QAccessibleWidget(view, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

void qt::install_accessibility() {
  // Qt forgets its factories with its application object, and ignores one installed twice.
  QAccessible::installFactory(accessible_of);
}

}  // namespace vcl
