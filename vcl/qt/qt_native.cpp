#include "vcl/qt/qt_native.h"

#include "vcl/core/exceptions.h"

namespace vcl {
namespace {

// The widget of a native object, whatever its class; null once Qt has deleted it.
QWidget* widget_in(const backend::Native& native) {
  return std::visit([](const auto& widget) -> QWidget* { return widget.data(); }, native.widget);
}

}  // namespace

QWidget& qt::widget_of(const TControl& control) {
  QWidget* widget = control.handle() == nullptr ? nullptr : widget_in(*control.handle());
  if (widget == nullptr)
    throw Exception("control " + control.Name + " has no widget");
  return *widget;
}

void backend::destroy(Native* native) {
  if (QWidget* widget = widget_in(*native)) {
    // Its core control is being destroyed: no signal may reach it any more.
    widget->disconnect();
    delete widget;
  }
  delete native;
}

}  // namespace vcl
