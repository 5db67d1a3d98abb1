#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <variant>

#include "vcl/core/backend.h"
#include "vcl/core/control.h"
#include "vcl/qt/qt_form_window.h"
#include "vcl/qt/qt_image_view.h"

namespace vcl {

struct backend::Native {
  // The widget of each kind of control, as its own class. Qt deletes a widget's children with
  // it, so a handle outliving its parent's finds null.
  std::variant<QPointer<qt::FormWindow>, QPointer<qt::ImageView>, QPointer<QPushButton>,
               QPointer<QPlainTextEdit>>
      widget;
};

namespace qt {

// The widget behind a control that has a handle.
QWidget& widget_of(const TControl& control);

// Gives the form's window the application's icon (backend::Capabilities::set_icon).
void set_window_icon(TForm& form, const TIcon& icon);

// Lambdas taken together as overloads of one call.
template <typename... Lambdas>
struct Overloaded : Lambdas... {
  using Lambdas::operator()...;
};

// Calls whichever of `actions` takes the widget behind a control that has a handle, as the
// widget's own class.
template <typename... Actions>
void with_widget(const TControl& control, Actions... actions) {
  widget_of(control);  // raises for a control without a widget
  std::visit([&](const auto& widget) { Overloaded{actions...}(*widget); },
             control.handle()->widget);
}

}  // namespace qt
}  // namespace vcl
