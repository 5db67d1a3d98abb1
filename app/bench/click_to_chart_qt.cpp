// From a click on Start to the chart painted on the X display, in process: the click, the
// event loop pumped until the chart view has painted, and the window system synced. Beside
// it the yardstick: the Start action's limit loops, then a bare Qt view that converts the
// points they wrote into the screen's format and repaints. And an expose of the chart view
// beside the bare view's repaint alone, and the ways of converting points to the screen's
// format. The program's button is clicked with click(), which draws no pressed state; the
// bare view's work is started directly.
//
// Both views keep a copy of the chart in the screen's format and paint opaquely, so that Qt
// paints nothing under them. The program's view converts only the rows a click changed, once
// the click has returned (vcl/core/screen_copy.h), so a click that changes no point converts
// and paints nothing (paints=0 for `again`); the bare view, which keeps no record of what
// changed, converts and repaints the bars all the same. The program's view converts and
// repaints those rows whole, 329 points wide where the bars touch 256, as the core tells the
// rows that changed but not the columns: finding the columns by comparing the rows with the
// copy cost more than the narrower repaint saved. What the white click spends beyond its
// yardstick in processor time is the Start action beyond its limit loops
// (BM_StartAction/on_white beside BM_Limit/on_white), the rows' full width (a fifth of the
// conversion, BM_Convert/view), and the event that takes the change once the click has
// returned, with the repaint it asks of Qt.
//
// Each click waits on the X server twice, for the paint's flush and then the round trip. On
// all cores a figure moves by up to a third between runs, as the benchmark, its X event thread
// and Xvfb land on different cores; pinned to two (`taskset -c 0,1 bash
// app/bench/click_to_chart.sh build/linux`, the benchmark, Xvfb and the window manager sharing
// them) three runs stayed within 5% of each other.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "app/Unit1.h"
#include "histogram/bench/limit_loops.h"
#include "vcl/core/application.h"
#include "vcl/core/graphics.h"
#include "vcl/core/image.h"
#include "vcl/core/screen_rows.h"
#include "vcl/qt/qt_native.h"

namespace {

using vcl::Application;

// Counts a widget's paints.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& watched) { watched.installEventFilter(this); }

  // Delivers events until the watched widget has painted once more, then waits for the
  // window system to have taken the paint.
  void pump_until_painted() {
    const int before = paints_;
    while (paints_ == before)
      QCoreApplication::processEvents();
    QGuiApplication::sync();
  }
  int paints() const { return paints_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    paints_ += event->type() == QEvent::Paint;
    return false;
  }

 private:
  int paints_ = 0;
};

// Delivers events until the view has taken its picture's change and has painted whatever that
// asked for, then waits for the window system to have taken the paint. A view that found
// nothing changed paints nothing.
void pump_until_shown(const vcl::TImage& image) {
  while (image.needs_repaint())
    QCoreApplication::processEvents();
  // The paint the view asked for, posted while it took the change.
  QCoreApplication::sendPostedEvents();
  QGuiApplication::sync();
}

void show_main_form() {
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->CreateHandle();
  Form1->Show();
}

// Clicks on a chart already drawn, outside the timing, which change no point, or each on the
// white chart, given back and shown outside the timing. The `paints` counter is the chart
// view's paints a click.
void BM_ClickToChart(benchmark::State& state, bool on_white) {
  show_main_form();
  vcl::TImage& image = *Form1->Image2;
  PaintWatch chart(vcl::qt::widget_of(image));
  chart.pump_until_painted();
  vcl::TBitmap white;
  white.Assign(image.Picture.Bitmap);
  auto& start = static_cast<QAbstractButton&>(vcl::qt::widget_of(*Form1->Button1));
  if (!on_white) {
    start.click();
    pump_until_shown(image);
  }
  int paints = 0;
  for (auto _ : state) {
    if (on_white) {
      state.PauseTiming();
      image.Picture.Bitmap.Assign(white);
      pump_until_shown(image);
      state.ResumeTiming();
    }
    const int before = chart.paints();
    start.click();
    pump_until_shown(image);
    paints += chart.paints() - before;
  }
  if (on_white && paints != int(state.iterations()))
    state.SkipWithError("a click on the white chart must paint it once");
  state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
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
const QRect bars(0, 0, 256, histogram::base_row + 1);

// The plainest view that shows a chart: a copy in the screen's format, covering the view.
class BareView : public QWidget {
 public:
  BareView(const vcl::TBitmap& chart, QWidget* parent)
      : QWidget(parent),
        chart_(chart),
        picture_(chart.Width(), chart.Height(), QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    convert(picture_.rect());
  }
  // Brings the screen's copy of these points up to date with the chart.
  void convert(const QRect& points) {
    for (int y = points.top(); y <= points.bottom(); ++y)
      vcl::bgr_to_xrgb32(chart_.ScanLine(y) + points.left() * 3,
                         picture_.scanLine(y) + points.left() * 4, points.width());
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter(this).drawImage(event->rect(), picture_, event->rect());
  }

 private:
  const vcl::TBitmap& chart_;
  QImage picture_;
};

enum class Bare { alone, after_limit_loops, after_limit_loops_on_white };

// The bare view's repaint: after the limit loops have drawn the chart, it converts the points
// they wrote and repaints them; or the same on the white chart, given back and shown outside
// the timing as the program's is; or a repaint of the whole view alone.
void BM_BareRepaint(benchmark::State& state, Bare bare) {
  Application->Initialize();
  Application->CreateForm(Form1);
  vcl::TBitmap& chart = Form1->Image2->Picture.Bitmap;
  vcl::TBitmap white;
  white.Assign(chart);
  QWidget window;
  window.setGeometry(223, 124, 771, 558);
  BareView view(chart, &window);
  view.setGeometry(400, 11, 329, 505);
  window.show();
  PaintWatch watch(view);
  watch.pump_until_painted();
  for (auto _ : state) {
    if (bare == Bare::after_limit_loops_on_white) {
      state.PauseTiming();
      // All the view shows, as the program's view converts and repaints it: every row of a
      // picture given back counts as changed.
      chart.Assign(white);
      view.convert(view.rect());
      view.update();
      watch.pump_until_painted();
      state.ResumeTiming();
    }
    if (bare == Bare::alone) {
      view.update();
    } else {
      histogram::limit::fill_bars(histogram::limit::count_in_column_order(*Form1->Image1), chart);
      view.convert(bars);
      view.update(bars);
    }
    watch.pump_until_painted();
  }
  Application->DestroyForms();
}
BENCHMARK_CAPTURE(BM_BareRepaint, after_limit_loops, Bare::after_limit_loops)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareRepaint, after_limit_loops_on_white, Bare::after_limit_loops_on_white)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_BareRepaint, alone, Bare::alone)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The chart view's points converted to the screen's format: by the view's own row converter,
// or by Qt's, from the points as BGR888 or from RGB888 with red and blue swapped. The view's
// was the fastest, though Qt spreads the BGR888 conversion over threads, and is the one the
// view uses.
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
          vcl::bgr_to_xrgb32(chart.ScanLine(y), screen.scanLine(y), width);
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
