// The yardstick for start-up: a bare Qt 6 window with the same widgets at the same places
// showing the same pictures, ended after the first paint of its chart view.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/bench/first_paint.h"

namespace {

class PictureView : public QWidget {
 public:
  PictureView(const QString& file, QWidget* parent) : QWidget(parent), picture_(file) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

 private:
  QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Form1");
  window.setGeometry(223, 124, 771, 558);
  PictureView source(RESOURCES_DIR "/source.bmp", &window);
  source.setGeometry(8, 8, 341, 293);
  PictureView chart(RESOURCES_DIR "/chart.bmp", &window);
  chart.setGeometry(400, 11, 329, 505);
  QPushButton start("Start", &window);
  start.setGeometry(16, 304, 75, 25);
  QPlainTextEdit text(&window);
  text.setGeometry(112, 312, 169, 169);
  const QuitAfterFirstPaint probe(chart, [] { QCoreApplication::quit(); });
  window.show();
  return QApplication::exec();
}
