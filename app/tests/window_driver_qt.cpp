// The window suite's driver on Qt's offscreen platform: real widgets, events and paints, no
// display.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/tests/qt_window.h"
#include "app/tests/window_driver.h"

namespace window_suite {
namespace {

using qt_window::widget;

class QtPaintCount : public PaintCount {
 public:
  explicit QtPaintCount(const vcl::TControl& view) : counter_(widget(&view)) {}
  int paints() override { return counter_.paints; }

 private:
  qt_window::PaintCounter counter_;
};

class QtDriver : public Driver {
 public:
  std::string program_name() const override { return "window_suite_qt"; }

  void run_shown(const std::function<void()>& while_shown) override {
    qt_window::run_shown(while_shown);
  }

  void settle() override { qt_window::settle(); }

  void click(vcl::TControl& button) override {
    QTest::mouseClick(&widget(&button), Qt::LeftButton);
  }

  void type(const vcl::TControl& memo, const std::string& text) override {
    std::string::size_type start = 0;
    for (;;) {
      const std::string::size_type end = text.find('\n', start);
      QTest::keyClicks(&widget(&memo), QString::fromStdString(text.substr(start, end - start)));
      if (end == std::string::npos)
        return;
      QTest::keyClick(&widget(&memo), Qt::Key_Return);
      start = end + 1;
    }
  }

  Shown shown(vcl::TControl& view) override {
    const QImage image = qt_window::shown(&view);
    Shown result{image.width(), image.height(), {}};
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
    if (const auto* button = qobject_cast<const QAbstractButton*>(&shown))
      return button->text().toStdU16String();
    return shown.windowTitle().toStdU16String();
  }

  form_layout::Bounds bounds_shown(const vcl::TControl& control) override {
    const QWidget& shown = widget(&control);
    const QRect r = shown.isWindow() ? shown.frameGeometry() : shown.geometry();
    return {r.x(), r.y(), r.width(), r.height()};
  }

  bool visible(const vcl::TControl& form) override { return widget(&form).isVisible(); }

  // The box's own loop fires the zero timer, which reads the box and presses its OK; without
  // a box, the timer goes unfired with this call.
  std::optional<ErrorBox> error_box_of(const std::function<void()>& action) override {
    std::optional<ErrorBox> read;
    QTimer reader;
    reader.setSingleShot(true);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr)
        return;
      read = ErrorBox{box->windowTitle().toStdString(), box->text().toStdString()};
      box->button(QMessageBox::Ok)->click();
    });
    reader.start(0);
    action();
    return read;
  }
};

}  // namespace

Driver& driver() {
  static QtDriver qt;
  return qt;
}

}  // namespace window_suite
