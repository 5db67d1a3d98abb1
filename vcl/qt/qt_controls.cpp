#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <new>

#include "vcl/core/backend.h"
#include "vcl/core/button.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/form.h"
#include "vcl/core/icon.h"
#include "vcl/core/image.h"
#include "vcl/core/memo.h"
#include "vcl/qt/qt_accessibility.h"
#include "vcl/qt/qt_native.h"
#include "vcl/qt/qt_session.h"
#include "vcl/qt/qt_text.h"
#include "vcl/qt/qt_units.h"

namespace vcl {
namespace {

QColor to_qt(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor((GetRValue)(rgb), (GetGValue)(rgb), (GetBValue)(rgb));
}

QWidget& parent_widget(const TControl& control) {
  if (control.Parent == nullptr)
    throw Exception("control " + control.Name + " has no parent to be shown on");
  return qt::widget_of(*control.Parent);
}

template <typename Widget>
backend::Handle adopt(Widget* widget) {
  return backend::Handle(new backend::Native{QPointer<Widget>(widget)});
}

// The largest character height a font is made at: far beyond any screen, and within what
// the font engines' fixed-point sizes hold.
constexpr int max_pixel_size = 0x7FFF;

// A font's height in the stored form is negative for the height of its characters, which is
// Qt's pixel size, and positive for the height of a line, internal leading included.
void set_height(QFont& font, int height) {
  if (height < 0) {
    font.setPixelSize(static_cast<int>(
        std::min(-static_cast<long long>(height), static_cast<long long>(max_pixel_size))));
  } else if (height > 0) {
    // The largest size whose line fits the height. Each try makes a font engine, so the sizes
    // are halved rather than walked one by one.
    int fits = 1;
    int too_tall = std::min(height, max_pixel_size) + 1;
    while (too_tall - fits > 1) {
      const int size = fits + (too_tall - fits) / 2;
      font.setPixelSize(size);
      (QFontMetrics(font).height() <= height ? fits : too_tall) = size;
    }
    font.setPixelSize(fits);
  }
}

}  // namespace

void qt::set_window_icon(TForm& form, const TIcon& icon) {
  const Rgba32Image& image = icon.image();
  const QImage picture(image.rgba.data(), image.width, image.height,
                       static_cast<qsizetype>(image.width) * 4, QImage::Format_RGBA8888);
  // The copy owns its points; the icon's may go before the window does.
  const QPixmap pixmap = QPixmap::fromImage(picture.copy());
  if (pixmap.isNull())
    throw std::bad_alloc();
  qt::widget_of(form).setWindowIcon(QIcon(pixmap));
}

namespace backend {

Handle create_form(TForm& form) {
  qt::require_session();
  auto* window = new qt::FormWindow(form);
  qt::set_accessible_role(*window, QAccessible::Window);
  return adopt(window);
}

Handle create_image(TImage& image) {
  qt::require_session();
  auto* view = new qt::ImageView(image, &parent_widget(image));
  qt::set_accessible_role(*view, QAccessible::Graphic);
  // A picture has no caption; a screen reader announces it by its name.
  view->setAccessibleName(qt::text(image.Name));
  return adopt(view);
}

Handle create_button(TButton& button) {
  qt::require_session();
  auto* widget = new QPushButton(&parent_widget(button));
  qt::set_accessible_role(*widget, QAccessible::Button);
  // As on the platform, Enter on the focused button clicks it, as Space does.
  widget->setAutoDefault(true);
  widget->setFocusPolicy(Qt::StrongFocus);
  QObject::connect(widget, &QPushButton::clicked, [&button] { events::clicked(button); });
  return adopt(widget);
}

Handle create_memo(TMemo& memo) {
  qt::require_session();
  auto* widget = new QPlainTextEdit(&parent_widget(memo));
  // A text box without scroll bars that wraps at its width, and leaves Tab to move on.
  widget->setTabChangesFocus(true);
  widget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget->setFocusPolicy(Qt::StrongFocus);
  // A text box has no caption of its own; a screen reader announces it by its name.
  widget->setAccessibleName(qt::text(memo.Name));
  return adopt(widget);
}

void set_bounds(TControl& control) {
  qt::with_widget(
      control, [](qt::FormWindow& window) { window.place(); },
      [&](QWidget& widget) {
        widget.setGeometry(qt::to_qt_units(
            QRect(control.Left, control.Top, control.Width, control.Height), widget));
      });
}

void set_text(TControl& control, const std::string& text) {
  const QString shown = qt::text(text);
  qt::with_widget(
      control,
      [&](QPushButton& button) {
        button.setText(shown);
        button.setAccessibleName(shown);
      },
      [&](QPlainTextEdit& memo) { memo.setPlainText(shown); },
      [&](QWidget& window) { window.setWindowTitle(shown); });
}

std::string get_text(const TMemo& memo) {
  qt::widget_of(memo);  // raises for a memo without a widget
  return qt::core_text(std::get<QPointer<QPlainTextEdit>>(memo.handle()->widget)->toPlainText());
}

void set_font(TControl& control, const TFont& font) {
  QWidget& widget = qt::widget_of(control);
  QFont shown(qt::text(font.Name));
  // Where the named font is missing, the nearest sans-serif face stands in at the same height.
  shown.setStyleHint(QFont::SansSerif);
  set_height(shown, qt::to_qt_units(font.Height, widget));
  shown.setBold((font.Style & fsBold) != 0);
  shown.setItalic((font.Style & fsItalic) != 0);
  shown.setUnderline((font.Style & fsUnderline) != 0);
  shown.setStrikeOut((font.Style & fsStrikeOut) != 0);
  widget.setFont(shown);
  QPalette palette = widget.palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(role, to_qt(font.Color));
  widget.setPalette(palette);
}

void set_color(TControl& control, TColor color) {
  qt::with_widget(
      control,
      // A picture view shows what lies behind it where its picture does not reach, and a push
      // button is drawn in the desktop's button colours whatever its colour, as on the platform.
      [](qt::ImageView&) {}, [](QPushButton&) {},
      [&](QPlainTextEdit& memo) {
        QPalette palette = memo.palette();
        palette.setColor(QPalette::Base, to_qt(color));
        memo.setPalette(palette);
      },
      [&](qt::FormWindow& window) {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, to_qt(color));
        window.setAutoFillBackground(true);
        window.setPalette(palette);
      });
}

void set_tab_order(TControl& control, TControl& next) {
  QWidget::setTabOrder(&qt::widget_of(control), &qt::widget_of(next));
}

void show(TForm& form) {
  qt::widget_of(form).show();
}

void hide(TForm& form) {
  qt::widget_of(form).hide();
}

void invalidate(TControl& control) {
  qt::with_widget(
      control, [](qt::ImageView& view) { view.picture_changed(); },
      [](QWidget& widget) { widget.update(); });
}

}  // namespace backend
}  // namespace vcl
