// From a click on Start to the chart painted on the X display, in process: the click, the
// event loop pumped until the chart view has painted, and the window system synced. Beside
// it the yardstick: the Start action's limit loops, then a bare Qt view that converts the
// points they wrote into the screen's format and repaints. And an expose of the chart view
// beside the bare view's repaint alone, and the ways of converting points to the screen's
// format.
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
#include "vcl/qt/qt_screen_points.h"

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

void show_main_form() {
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->CreateHandle();
  Form1->Show();
}

// Clicks on a chart already drawn, which change no point, or each on the white chart.
void BM_ClickToChart(benchmark::State& state, bool on_white) {
  show_main_form();
  PaintWatch chart(vcl::qt::widget_of(*Form1->Image2));
  chart.pump_until_painted();
  vcl::TBitmap white;
  white.Assign(Form1->Image2->Picture.Bitmap);
  auto& start = static_cast<QAbstractButton&>(vcl::qt::widget_of(*Form1->Button1));
  for (auto _ : state) {
    if (on_white) {
      state.PauseTiming();
      Form1->Image2->Picture.Bitmap.Assign(white);
      chart.pump_until_painted();
      state.ResumeTiming();
    }
    start.click();
    chart.pump_until_painted();
  }
  Application->DestroyForms();
}
BENCHMARK_CAPTURE(BM_ClickToChart, again, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ClickToChart, on_white, true)->Unit(benchmark::kMicrosecond)->UseRealTime();

// An expose of the chart view, the picture unchanged.
void BM_ChartRepaint(benchmark::State& state) {
  show_main_form();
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

// The bars' columns and rows: what the limit loops write.
constexpr int bar_columns = 256;
constexpr int bar_rows = histogram::base_row + 1;

class BareView : public QWidget {
 public:
  BareView(const vcl::TBitmap& chart, QWidget* parent)
      : QWidget(parent),
        chart_(chart),
        picture_(chart.Width(), chart.Height(), QImage::Format_RGB32) {
    convert(chart.Width(), chart.Height());
  }
  // Brings the screen's copy up to date with the chart's top-left width x height points.
  void convert(int width, int height) {
    for (int y = 0; y < height; ++y)
      vcl::qt::convert_row(chart_.ScanLine(y), reinterpret_cast<QRgb*>(picture_.scanLine(y)),
                           width);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

 private:
  const vcl::TBitmap& chart_;
  QImage picture_;
};

// The bare view's repaint, after the limit loops have drawn the chart and it has converted the
// points they wrote, or alone.
void BM_BareRepaint(benchmark::State& state, bool after_limit_loops) {
  Application->Initialize();
  Application->CreateForm(Form1);
  vcl::TBitmap& chart = Form1->Image2->Picture.Bitmap;
  QWidget window;
  window.setGeometry(223, 124, 771, 558);
  BareView view(chart, &window);
  view.setGeometry(400, 11, 329, 505);
  window.show();
  PaintWatch watch(view);
  watch.pump_until_painted();
  for (auto _ : state) {
    if (after_limit_loops) {
      histogram::limit::fill_bars(histogram::limit::count_points(*Form1->Image1), chart);
      view.convert(bar_columns, bar_rows);
    }
    view.update();
    watch.pump_until_painted();
  }
  Application->DestroyForms();
}
BENCHMARK_CAPTURE(BM_BareRepaint, after_limit_loops, true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareRepaint, alone, false)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The chart view's points converted to the screen's format: by the view's own row converter,
// or by Qt's, from the points as BGR888 or from RGB888 with red and blue swapped.
enum class Converter { view, qt_bgr888, qt_rgb888_swapped };

void BM_Convert(benchmark::State& state, Converter converter) {
  Application->Initialize();
  Application->CreateForm(Form1);
  const vcl::TBitmap& chart = Form1->Image2->Picture.Bitmap;
  const int width = 329;
  const int height = 505;
  const QImage points(
      chart.ScanLine(0), width, height, chart.Width() * 3,
      converter == Converter::qt_bgr888 ? QImage::Format_BGR888 : QImage::Format_RGB888);
  QImage screen(width, height, QImage::Format_RGB32);
  for (auto _ : state) {
    switch (converter) {
      case Converter::view:
        for (int y = 0; y < height; ++y)
          vcl::qt::convert_row(chart.ScanLine(y), reinterpret_cast<QRgb*>(screen.scanLine(y)),
                               width);
        break;
      case Converter::qt_bgr888:
        screen = points.convertToFormat(QImage::Format_RGB32);
        break;
      case Converter::qt_rgb888_swapped:
        screen = points.rgbSwapped().convertToFormat(QImage::Format_RGB32);
        break;
    }
    benchmark::DoNotOptimize(screen.constBits());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * width * height);
  Application->DestroyForms();
}
BENCHMARK_CAPTURE(BM_Convert, view, Converter::view)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Convert, qt_bgr888, Converter::qt_bgr888)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Convert, qt_rgb888_swapped, Converter::qt_rgb888_swapped)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
