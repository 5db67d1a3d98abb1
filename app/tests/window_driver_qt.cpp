// The window suite's driver on Qt's offscreen platform: real widgets, events and paints, no
// display.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>

#include "app/tests/qt_window.h"
#include "app/tests/window_driver.h"

namespace window_suite {
namespace {

using qt_window::widget;

// Holds its counter by value, so counting on the view's widget lasts just as long as this object;
// the running total is handed out with no baseline to subtract.
class QtPaintCount : public PaintCount {
 public:
  explicit QtPaintCount(const vcl::TControl& view) : counter_(widget(&view)) {}
  int paints() override { return counter_.paints; }

 private:
  qt_window::PaintCounter counter_;
};

// Keys reach the focused widget of the active window only.
void activate_form() {
  // Activation arrives as an event, so after asking for it the code waits, running the event loop,
  // until the window is active. A timeout is reported as a failure, but the caller goes on.
  QWidget& window = widget(Form1);
  if (window.isActiveWindow())
    return;
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window does not become active";
}

// Any role outside the four the suite knows becomes Role::other, so a control announced as
// something unexpected shows up as a mismatch.
Role role_of(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Window:
      return Role::window;
    case QAccessible::Graphic:
      return Role::graphic;
    case QAccessible::Button:
      return Role::button;
    case QAccessible::EditableText:
      return Role::editable_text;
    default:
      return Role::other;
  }
}

// Drives the real widgets behind the controls: actions become QTest events or window calls, and
// answers are read back from the widgets. The only state it keeps is the palette to put back after
// a run.
class QtDriver : public Driver {
 public:
  std::string program_name() const override { return "window_suite_qt"; }

  void run_shown(const std::function<void()>& while_shown) override {
    qt_window::run_shown(while_shown);
    // The palette belongs to the whole application, so one changed during the run would carry over
    // to the next test. Emptying the optional lets the next change save afresh.
    if (palette_before_) {
      QApplication::setPalette(*palette_before_);
      palette_before_.reset();
    }
  }

  void settle() override { qt_window::settle(); }

  void click(vcl::TControl& button) override {
    QTest::mouseClick(&widget(&button), Qt::LeftButton);
  }

  // Sends the keys straight to the memo's widget, whatever has the focus. Line breaks are pressed
  // as Return: "ab\ncd" becomes the keys a, b, Return, c, d.
  void type(const vcl::TControl& memo, const std::string& text) override {
    std::string::size_type start = 0;
    for (;;) {
      const std::string::size_type end = text.find('\n', start);
      // On the last piece end is npos, and substr cuts the oversized length down to what is left.
      // After a final newline start equals the size, which substr allows, giving an empty piece.
      QTest::keyClicks(&widget(&memo), QString::fromStdString(text.substr(start, end - start)));
      if (end == std::string::npos)
        return;
      QTest::keyClick(&widget(&memo), Qt::Key_Return);
      start = end + 1;
    }
  }

  void press(Key key) override {
    activate_form();
    // With no focused widget there is nothing to receive the key, and the press does nothing.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr)
      return;
    switch (key) {
      case Key::tab:
        return QTest::keyClick(target, Qt::Key_Tab);
      case Key::back_tab:
        // QWidget takes Tab with Shift held as a step backwards, the same as Key_Backtab.
        return QTest::keyClick(target, Qt::Key_Tab, Qt::ShiftModifier);
      case Key::space:
        return QTest::keyClick(target, Qt::Key_Space);
      case Key::enter:
        return QTest::keyClick(target, Qt::Key_Return);
      case Key::keypad_enter:
        // Qt tells the two Enter keys apart: Key_Return is the main one, Key_Enter with the keypad
        // modifier the other.
        return QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    }
  }

  const vcl::TControl* focused() override {
    // Qt reports a focus widget only while one of the application's windows is active. The result
    // is null when the focus is on none of the controls in the stored layout.
    activate_form();
    for (const auto& [control, bounds] :
         main_form_layout::controls_at(form_layout::stored_layout)) {
      if (QApplication::focusWidget() == &widget(control))
        return control;
    }
    return nullptr;
  }

  bool takes_focus(const vcl::TControl& control) override {
    return widget(&control).focusPolicy() != Qt::NoFocus;
  }

  // Qt moves a window by its frame and sizes it without.
  void user_places(vcl::TControl& form, const form_layout::Bounds& outer) override {
    QWidget& window = widget(&form);
    // What the frame adds to the client area, taken off the outer size below. With a frame of 408
    // by 330 around a client of 400 by 300 it is 8 by 30, so an outer size of 500 by 400 resizes
    // the client to 492 by 370.
    const QSize frame = window.frameGeometry().size() - window.size();
    window.move(outer.left, outer.top);
    window.resize(outer.width - frame.width(), outer.height - frame.height());
  }

  void user_maximizes(vcl::TControl& form, bool maximize) override {
    if (maximize)
      widget(&form).showMaximized();
    else
      widget(&form).showNormal();
  }

  bool maximized(const vcl::TControl& form) override { return widget(&form).isMaximized(); }

  Shown shown(vcl::TControl& view) override {
    const QImage image = qt_window::shown(&view);
    Shown result{image.width(), image.height(), {}};
    // Points go row by row from the top, so (x, y) lands at y * width + x; the mask drops the
    // alpha byte and leaves 0xRRGGBB.
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        result.points.push_back(image.pixel(x, y) & 0xFFFFFFu);
    }
    return result;
  }

  std::unique_ptr<PaintCount> count_paints(const vcl::TControl& view) override {
    return std::make_unique<QtPaintCount>(view);
  }

  std::u16string text_shown(const vcl::TControl& control) override {
    const QWidget& shown = widget(&control);
    // Only a button is asked for its own text; any other widget answers with its window title,
    // which is the form's caption.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&shown))
      return button->text().toStdU16String();
    return shown.windowTitle().toStdU16String();
  }

  form_layout::Bounds bounds_shown(const vcl::TControl& control) override {
    const QWidget& shown = widget(&control);
    // A window is measured with its frame, in screen coordinates; a child in its parent's
    // coordinates.
    const QRect r = shown.isWindow() ? shown.frameGeometry() : shown.geometry();
    return {r.x(), r.y(), r.width(), r.height()};
  }

  bool visible(const vcl::TControl& form) override { return widget(&form).isVisible(); }

  FontShown font_shown(const vcl::TControl& control) override {
    // QFontInfo describes the font actually matched, not the one requested, and gives its size in
    // pixels even where it was set in points.
    const QFontInfo font(widget(&control).font());
    return {font.family().toStdString(), font.pixelSize()};
  }

  // The form by what it paints; a control by the colours it was given, which Qt paints it in.
  ColoursShown colours_shown(const vcl::TControl& control) override {
    const QWidget& shown = widget(&control);
    const QPalette& palette = shown.palette();
    const bool text_box = qobject_cast<const QPlainTextEdit*>(&shown) != nullptr;
    // Pixel (4, 4) stands for the form's background, so no control may cover that corner. A text
    // box paints on the Base role, other controls on their own background role.
    const QRgb background = shown.isWindow() ? qt_window::shown(&control).pixel(4, 4)
                            : text_box       ? palette.color(QPalette::Base).rgb()
                                             : palette.color(shown.backgroundRole()).rgb();
    const QRgb text = palette.color(text_box ? QPalette::Text : shown.foregroundRole()).rgb();
    return {background & 0xFFFFFFu, text & 0xFFFFFFu};
  }

  // Qt tells of a new scheme by a new application palette.
  void change_desktop_colours(const DesktopColours& colours) override {
    // Only the first change of a run saves the palette; a second would otherwise save the colours
    // already changed.
    if (!palette_before_)
      palette_before_ = QApplication::palette();
    // Starting from the current palette keeps every role not set here. Without a colour group,
    // setColor changes the active, inactive and disabled groups alike.
    QPalette desktop = QApplication::palette();
    desktop.setColor(QPalette::Window, QColor::fromRgb(colours.button_face));
    desktop.setColor(QPalette::Base, QColor::fromRgb(colours.window));
    desktop.setColor(QPalette::WindowText, QColor::fromRgb(colours.window_text));
    QApplication::setPalette(desktop);
  }

  Accessible accessible(const vcl::TControl& control) override {
    // Qt owns the interface, so it is not deleted here.
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&widget(&control));
    if (found == nullptr)
      return {};
    return {role_of(found->role()), found->text(QAccessible::Name).toStdU16String()};
  }

  // The box's own loop fires the zero timer, which reads the box and presses its OK; without
  // a box, the timer goes unfired with this call.
  std::optional<ErrorBox> error_box_of(const std::function<void()>& action) override {
    std::optional<ErrorBox> read;
    // Timer and result live on this stack frame, which the lambda refers to; leaving the function
    // destroys the timer, so it cannot fire later into a dead frame.
    QTimer reader;
    reader.setSingleShot(true);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr)
        return;
      // The texts are copied before the click, because pressing OK ends the box's loop. The box
      // must have an OK button.
      read = ErrorBox{box->windowTitle().toStdString(), box->text().toStdString()};
      box->button(QMessageBox::Ok)->click();
    });
    // Started before the action, since a modal box holds the action up until it is closed.
    reader.start(0);
    action();
    return read;
  }

 private:
  // Empty while the application's palette is unchanged; otherwise the palette run_shown puts back.
  std::optional<QPalette> palette_before_;
};

}  // namespace

Driver& driver() {
  static QtDriver qt;
  return qt;
}

}  // namespace window_suite
