// From a click on Start to the chart painted on the X display, in process: the click, the
// event loop pumped until the chart view has painted, and the window system synced. Beside
// it the yardstick: the Start action's limit loops plus the repaint of a bare Qt view that
// shows the chart as Qt keeps pictures for the screen. And an expose of the chart view beside
// the bare view's repaint alone.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/Unit1.h"
#include "histogram/bench/limit_loops.h"
#include "vcl/core/application.h"
#include "vcl/core/graphics.h"
#include "vcl/qt/qt_native.h"

namespace {

using vcl::Application;

// Tells when a widget has painted.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& watched) { watched.installEventFilter(this); }

  // Delivers events until the watched widget has painted once more, then waits for the
  // window system to have taken the paint.
  void pump_until_painted() {
    painted_ = false;
    while (!painted_)
      QCoreApplication::processEvents();
    QGuiApplication::sync();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    painted_ = painted_ || event->type() == QEvent::Paint;
    return false;
  }

 private:
  bool painted_ = false;
};

void BM_ClickToChart(benchmark::State& state) {
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->CreateHandle();
  Form1->Show();
  PaintWatch chart(vcl::qt::widget_of(*Form1->Image2));
  chart.pump_until_painted();
  auto& start = static_cast<QAbstractButton&>(vcl::qt::widget_of(*Form1->Button1));
  for (auto _ : state) {
    start.click();
    chart.pump_until_painted();
  }
  Application->DestroyForms();
}
BENCHMARK(BM_ClickToChart)->Unit(benchmark::kMicrosecond)->UseRealTime();

// An expose of the chart view, the picture unchanged.
void BM_ChartRepaint(benchmark::State& state) {
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->CreateHandle();
  Form1->Show();
  QWidget& view = vcl::qt::widget_of(*Form1->Image2);
  PaintWatch chart(view);
  chart.pump_until_painted();
  for (auto _ : state) {
    view.update();
    chart.pump_until_painted();
  }
  Application->DestroyForms();
}
BENCHMARK(BM_ChartRepaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

class BareView : public QWidget {
 public:
  BareView(QImage picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture)) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

 private:
  QImage picture_;
};

// The bare view's repaint, after the limit loops have drawn the chart, or alone.
void BM_BareRepaint(benchmark::State& state, bool after_limit_loops) {
  Application->Initialize();
  Application->CreateForm(Form1);
  vcl::TBitmap& source = Form1->Image1->Picture.Bitmap;
  vcl::TBitmap& chart = Form1->Image2->Picture.Bitmap;
  QWidget window;
  window.setGeometry(223, 124, 771, 558);
  BareView view(QImage(chart.ScanLine(0), chart.Width(), chart.Height(), chart.Width() * 3,
                       QImage::Format_BGR888)
                    .convertToFormat(QImage::Format_RGB32),
                &window);
  view.setGeometry(400, 11, 329, 505);
  window.show();
  PaintWatch watch(view);
  watch.pump_until_painted();
  for (auto _ : state) {
    if (after_limit_loops)
      histogram::limit::fill_bars(histogram::limit::count_in_memory_order(source), chart);
    view.update();
    watch.pump_until_painted();
  }
  Application->DestroyForms();
}
BENCHMARK_CAPTURE(BM_BareRepaint, after_limit_loops, true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareRepaint, alone, false)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
