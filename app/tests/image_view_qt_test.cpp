// The Qt picture view on Qt's offscreen platform: what it shows, point for point, of pictures
// of every width the conversion to the screen's format handles apart, and of points the view
// reveals only once it grows; and that a change repaints only the rows it changed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

#include "vcl/core/backend.h"
#include "vcl/core/form.h"
#include "vcl/core/graphics.h"
#include "vcl/core/image.h"
#include "vcl/qt/qt_native.h"

namespace {

using namespace vcl;

// No two points alike, and red, green and blue apart in each, so that a point read from its
// neighbour's bytes or with two channels swapped shows.
TColor point_colour(int x, int y) {
  return RGB(static_cast<std::uint8_t>(10 + 23 * x), static_cast<std::uint8_t>(200 - 31 * y),
             static_cast<std::uint8_t>(90 + 7 * x + 3 * y));
}

// The window system's session for as long as the view is shown: opened before the form is
// made and closed after it is gone.
struct Session {
  Session() { backend::open_session(); }
  ~Session() { backend::close_session(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// A form showing one picture of `width` x `height` points in a view of the size given.
struct ShownPicture {
  Session session;
  TForm form;
  TImage* image = nullptr;

  ShownPicture(int width, int height, int view_width, int view_height) {
    image = static_cast<TImage*>(form.InsertComponent(std::make_unique<TImage>()));
    image->Parent = &form;
    form.SetBounds(0, 0, 200, 200);
    image->SetBounds(0, 0, view_width, view_height);
    image->Picture->Bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        image->Picture->Bitmap->Canvas->Pixels[x][y] = point_colour(x, y);
    }
    form.Show();
  }

  QImage shown() const {
    return qt::widget_of(*image).grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

::testing::AssertionResult shows_points(const QImage& shown, int width, int height) {
  if (shown.width() < width || shown.height() < height)
    return ::testing::AssertionFailure()
           << "the view shows only " << shown.width() << " x " << shown.height() << " points";
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const TColor want = point_colour(x, y);
      const QRgb expected = qRgb(GetRValue(want), GetGValue(want), GetBValue(want));
      if (shown.pixel(x, y) != expected)
        return ::testing::AssertionFailure() << "point " << x << "," << y << " is " << std::hex
                                             << shown.pixel(x, y) << ", not " << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

// The regions of the paints a widget receives while events are delivered.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget& watched) { watched.installEventFilter(this); }
  std::vector<QRegion> painted;

  std::vector<QRegion> deliver_events() {
    painted.clear();
    for (int i = 0; i < 3; ++i)
      QCoreApplication::processEvents();
    return painted;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      painted.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
};

TEST(QtImageView, ShowsEveryPointOfPicturesOfEveryWidthUpToTwoWordsOfPoints) {
  // Points go to the screen four at a time, and a row's last few one by one.
  for (int width = 1; width <= 9; ++width) {
    ShownPicture view(width, 3, width, 3);
    EXPECT_TRUE(shows_points(view.shown(), width, 3)) << "a picture " << width << " points wide";
  }
}

TEST(QtImageView, PointsBeyondTheViewShowOnceItGrowsOverThem) {
  ShownPicture view(9, 6, 3, 2);
  EXPECT_TRUE(shows_points(view.shown(), 3, 2));
  view.image->SetBounds(0, 0, 9, 6);
  EXPECT_TRUE(shows_points(view.shown(), 9, 6));
}

TEST(QtImageView, AChangedPointShowsInTheNextPaintWhereverTheViewWas) {
  ShownPicture view(9, 6, 9, 6);
  EXPECT_TRUE(shows_points(view.shown(), 9, 6));
  view.image->SetBounds(0, 0, 4, 3);
  EXPECT_TRUE(shows_points(view.shown(), 4, 3));
  view.image->Picture->Bitmap->Canvas->Pixels[8][5] = clBlack;
  view.image->SetBounds(0, 0, 9, 6);
  EXPECT_EQ(view.shown().pixel(8, 5), qRgb(0, 0, 0)) << "a point changed while out of view";
}

TEST(QtImageView, AChangeRepaintsOnlyTheRowsItChangedAndNothingWhenNoPointDid) {
  ShownPicture view(9, 6, 9, 6);
  PaintRecorder recorder(qt::widget_of(*view.image));
  recorder.deliver_events();
  view.image->Picture->Bitmap->Canvas->Pixels[5][3] = clBlack;
  const std::vector<QRegion> painted = recorder.deliver_events();
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0], QRegion(0, 3, 9, 1));
  EXPECT_EQ(view.shown().pixel(5, 3), qRgb(0, 0, 0));

  view.image->Picture->Bitmap->Canvas->Pixels[5][3] = clBlack;
  EXPECT_TRUE(recorder.deliver_events().empty()) << "the same colour again";
}

}  // namespace
