#include "vcl/qt/qt_accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace vcl {
namespace {

// Qt takes the backend's widgets for plain ones, as they declare no class of their own to it;
// each carries the role it was given when it was made. To a screen reader a form is a frame
// named by its caption, a picture view an image named by its accessible name, and the push
// button a button that Enter presses.
constexpr char role_property[] = "vcl_accessible_role";

// A push button as a screen reader finds it: pressed by its Press action, which carries the
// key that presses it from the keyboard, where screen readers look for it.
class PushButton : public QAccessibleWidget {
 public:
  explicit PushButton(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction())
      static_cast<QAbstractButton*>(widget())->click();
    else
      QAccessibleWidget::doAction(action);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    // Enter on the focused button clicks it, as on the platform.
    return action == pressAction() ? QStringList(QStringLiteral("Enter"))
                                   : QAccessibleWidget::keyBindingsForAction(action);
  }
};

QAccessibleInterface* accessible_of(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  const QVariant role = object != nullptr ? object->property(role_property) : QVariant();
  if (widget == nullptr || !role.isValid())
    return nullptr;
  const auto given = static_cast<QAccessible::Role>(role.toInt());
  if (auto* button = qobject_cast<QAbstractButton*>(widget); button && given == QAccessible::Button)
    return new PushButton(button);
  return new QAccessibleWidget(widget, given);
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
