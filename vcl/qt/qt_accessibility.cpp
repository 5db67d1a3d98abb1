#include "vcl/qt/qt_accessibility.h"

#include <QAccessibleWidget>

namespace vcl {
namespace {

// Qt takes the backend's widgets for plain ones, as they declare no class of their own to it;
// each carries the role it was given when it was made. To a screen reader a form is a frame
// named by its caption, and a picture view an image named by its accessible name.
constexpr char role_property[] = "vcl_accessible_role";

QAccessibleInterface* accessible_of(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  const QVariant role = object != nullptr ? object->property(role_property) : QVariant();
  if (widget == nullptr || !role.isValid())
    return nullptr;
  return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void qt::install_accessibility() {
  // Qt forgets its factories with its application object, and ignores one installed twice.
  QAccessible::installFactory(accessible_of);
}

void qt::set_accessible_role(QWidget& widget, QAccessible::Role role) {
  widget.setProperty(role_property, static_cast<int>(role));
}

}  // namespace vcl
