// The yardstick for start-up: a bare Qt 6 window with the same widgets at the same places
// showing the same pictures in the same font, ended after the first paint of its chart view.
// Like the program, it reads the pictures' points itself: Qt's image reader would first look
// through every image format plugin installed, which the program never loads.
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtEndian>

#include "app/bench/first_paint_qt.h"

namespace {

// The committed pictures are 24-bit BI_RGB BMP files with bottom-up rows padded to 4 bytes.
QImage read_bmp(const QString& file_name) {
  QFile file(file_name);
  if (!file.open(QIODevice::ReadOnly))
    qFatal("cannot open %s", qPrintable(file_name));
  const QByteArray bytes = file.readAll();
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const auto pixels = qFromLittleEndian<quint32>(data + 10);
  const auto width = qFromLittleEndian<qint32>(data + 18);
  const auto height = qFromLittleEndian<qint32>(data + 22);
  const qsizetype stride = (qsizetype{width} * 3 + 3) / 4 * 4;
  return QImage(data + pixels, width, height, stride, QImage::Format_BGR888).mirrored();
}

class PictureView : public QWidget {
 public:
  PictureView(const QString& file, QWidget* parent) : QWidget(parent), picture_(read_bmp(file)) {}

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
  // The stored form's font, as the program makes it: its face with characters 11 pixels high,
  // the nearest sans-serif face standing in where that face is missing. And, as in the
  // program, the button takes Enter while it has the focus.
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  window.setFont(font);
  start.setAutoDefault(true);
  const QuitAfterFirstPaint probe(chart, [] { QCoreApplication::quit(); });
  window.show();
  return QApplication::exec();
}
