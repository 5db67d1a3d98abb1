// The main window on Qt's offscreen platform: real widgets, events and paints, no display.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <climits>
#include <string>

#include "app/tests/qt_window.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/files.h"
#include "vcl/core/graphics.h"
#include "vcl/qt/qt_image_view.h"

namespace {

using namespace qt_window;
using form_layout::stored_layout;
using vcl::Application;

// Where it opens, and its captions, are the window suite's (window_suite.cpp); here, what a Qt
// window is made of.
TEST(QtMainWindow, OpensWithTheFramesButtonsTheDesktopsFaceAndEveryControlInside) {
  run_shown([&] {
    const QWidget& window = widget(Form1);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window))
        << "the desktop's colour of a dialog's surface, its button face";
    for (const auto& [control, bounds] : main_form_layout::controls_at(stored_layout))
      EXPECT_EQ(widget(control).parentWidget(), &window) << control->Name;
  });
}

TEST(QtMainWindow, SystemColoursAreTheDesktopsAndPlainColoursStayAsTheyAre) {
  // The palette changes before the form is shown, so this covers the colours a new window looks
  // up; the next test covers a change under an open one. The three colours differ from one
  // another, so a mix-up of palette roles gives a wrong value here.
  Application->Initialize();
  QPalette desktop = QApplication::palette();
  desktop.setColor(QPalette::Window, QColor(10, 120, 200));
  desktop.setColor(QPalette::Base, QColor(250, 240, 200));
  desktop.setColor(QPalette::WindowText, QColor(90, 0, 0));
  QApplication::setPalette(desktop);
  const struct {
    vcl::TColor color;
    vcl::TColor shown;
  } cases[] = {
      {vcl::clBtnFace, vcl::RGB(10, 120, 200)},
      {vcl::clWindow, vcl::RGB(250, 240, 200)},
      {vcl::clWindowText, vcl::RGB(90, 0, 0)},
      {vcl::clSystemColor | 2, vcl::RGB(0, 0, 128)},  // a caption's colour: Qt has none
      {vcl::clBlack, vcl::clBlack},
      {vcl::RGB(1, 2, 3), vcl::RGB(1, 2, 3)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vcl::ColorToRGB(c.color), c.shown) << std::hex << c.color;

  run_shown([&] {
    const QImage window = widget(Form1).grab().toImage();
    EXPECT_EQ(window.pixelColor(4, 4), QColor(10, 120, 200)) << "the form's button face";
    // The desktop palette above sets WindowText and leaves Text alone. The text box can report
    // (90, 0, 0) as its Text only if its own palette was filled from the form library's window
    // text colour, not inherited from Qt's Text role.
    const QPalette memo = widget(Form1->Memo1).palette();
    EXPECT_EQ(memo.color(QPalette::Base), QColor(250, 240, 200));
    EXPECT_EQ(memo.color(QPalette::Text), QColor(90, 0, 0));
    QTest::mouseClick(&widget(Form1->Button1), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shows_chart(shown(Form1->Image2), 0)) << "the bars stay black";
  });
}

// Where the desktop has no font of the stored name, Qt is asked for a sans serif in its place,
// at the same height (the window suite's), and gives no typewriter's font.
TEST(QtMainWindow, AStoredFontMissingFromTheDesktopIsReplacedByASansSerif) {
  run_shown([&] {
    for (const vcl::TControl* control : {static_cast<const vcl::TControl*>(Form1->Button1),
                                         static_cast<const vcl::TControl*>(Form1->Memo1)})
      EXPECT_FALSE(QFontInfo(widget(control).font()).fixedPitch()) << control->Name;
  });
}

// Stored heights as large as an integer holds: a character height is capped, and a line
// height is fitted by halving, not one pixel at a time.
TEST(QtMainWindow, AFontOfAnyStoredHeightIsMadeAtABoundedSize) {
  run_shown([&] {
    constexpr int max_size = 0x7FFF;
    const struct {
      int height;
      int pixel_size;  // 0: the largest whose line fits the height
    } cases[] = {
        {-11, 11}, {-max_size, max_size}, {-max_size - 1, max_size}, {INT_MIN, max_size}, {13, 0},
        {8000, 0}, {INT_MAX, max_size},
    };
    QWidget& button = widget(Form1->Button1);
    // A negative height asks for that character size and a positive one for a line that fits.
    // INT_MIN is the hard case, since its negation does not fit an int; it must still give 32767.
    for (const auto& c : cases) {
      vcl::TFont font = Form1->Font;
      font.Height = c.height;
      vcl::backend::set_font(*Form1->Button1, font);
      QFont made = button.font();
      if (c.pixel_size != 0) {
        EXPECT_EQ(made.pixelSize(), c.pixel_size) << c.height;
        continue;
      }
      // The fitted size depends on the installed font's metrics, so no number is expected. It is
      // the largest one if its line fits the height and the line of a font one pixel bigger does
      // not.
      EXPECT_LE(QFontMetrics(made).height(), c.height);
      made.setPixelSize(made.pixelSize() + 1);
      EXPECT_GT(QFontMetrics(made).height(), c.height) << "a larger size fits " << c.height;
    }
  });
}

// Each control's role and name are the window suite's; here, the action Qt's screen readers
// press the button by: a screen reader finds the key that presses it on its Press action.
TEST(QtMainWindow, TheButtonsPressActionNamesEnterAndClicksIt) {
  run_shown([&] {
    QAccessibleActionInterface* button =
        QAccessible::queryAccessibleInterface(&widget(Form1->Button1))->actionInterface();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->actionNames().value(0), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(button->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList("Enter"));
    int clicks = 0;
    Form1->Button1->OnClick = [&](vcl::TObject*) { ++clicks; };
    button->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1) << "the Press action clicks it";
  });
}

// Reads the error box's title and text, and presses its OK.
void read_and_close_error_box(QString& title, QString& text) {
  // qobject_cast gives null both when no modal window is up and when it is not a message box. The
  // ASSERT then leaves this function alone, and the caller's strings stay empty.
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  ASSERT_NE(box, nullptr) << "no error box";
  title = box->windowTitle();
  text = box->text();
  // Pressing OK ends the box's own event loop, which lets the click that raised the failure return
  // to its caller.
  box->button(QMessageBox::Ok)->click();
}

// Application->Run itself: the icon, the failure handler inside the loop, and the end of the
// loop when the window closes.
TEST(QtMainWindow, AFailingHandlerShowsAnErrorBoxAndTheLoopGoesOnUntilTheWindowCloses) {
  Application->DestroyForms();
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->Button1->OnClick = [](vcl::TObject*) {
    throw vcl::EInvalidGraphic("the picture is damaged");
  };
  QString box_title, box_text;
  bool went_on = false;
  // Everything is queued before Run, which blocks until the window closes. The reader of the box
  // has to be queued before the click, because the click does not return while the box is open.
  // The closing step is queued after it, so it runs once the box is gone and shows that the main
  // loop still handles events.
  QTimer::singleShot(0, [&] {
    // Fires inside the error box's own loop, which the click below starts.
    QTimer::singleShot(0, [&] { read_and_close_error_box(box_title, box_text); });
    QTest::mouseClick(&widget(Form1->Button1), Qt::LeftButton);
    QTimer::singleShot(0, [&] {
      went_on = true;
      widget(Form1).close();
    });
  });
  QIcon icon;
  QString desktop_file;
  // Read while the loop runs, since the window leaves the screen when the loop ends.
  QTimer::singleShot(0, [&] {
    icon = widget(Form1).windowIcon();
    desktop_file = QGuiApplication::desktopFileName();
  });
  Application->Run();

  EXPECT_EQ(Application->Title, "main_window_qt_test") << "the program's name";
  EXPECT_EQ(box_title.toStdString(), Application->Title);
  EXPECT_EQ(box_text, "the picture is damaged");
  EXPECT_TRUE(went_on);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(desktop_file, "org.histogramtool.Histogram")
      << "shells match the window to the program's desktop entry by this name";
  EXPECT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
  Application->DestroyForms();
}

// A picture view's copy for the screen that cannot be made, as when memory runs short: the
// error box tells it once however many paints fail, the view shows the form's colour, the
// window goes on working, and the first paint once memory is back shows the picture.
TEST(QtMainWindow, APictureThatCannotBeCopiedForTheScreenShowsTheBoxAndTheNextPaintTriesAgain) {
  run_shown([&] {
    auto& view = dynamic_cast<vcl::qt::ImageView&>(widget(Form1->Image1));
    const QWidget& behind = *view.parentWidget();
    const QRgb form_colour = behind.palette().color(behind.backgroundRole()).rgb();
    QString box_title, box_text;
    int boxes = 0;
    QTimer close_boxes;
    QObject::connect(&close_boxes, &QTimer::timeout, [&] {
      if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr) {
        ++boxes;
        read_and_close_error_box(box_title, box_text);
      }
    });
    close_boxes.start(10);

    // Another picture, of the same size as before, so that the view makes its copy afresh.
    Form1->Image1->Picture.Bitmap.SetSize(0, 0);
    settle();
    view.fail_copies(true);
    Form1->Image1->Picture.Bitmap.LoadFromBytes(
        vcl::read_file(std::string(RESOURCES_DIR) + "/source.bmp"));
    settle();
    const QImage without_copy = shown(Form1->Image1);
    view.repaint();
    settle();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(box_title.toStdString(), Application->Title);
    EXPECT_EQ(box_text, "not enough memory to show the picture of Image1 (341 x 293 points)");
    ASSERT_EQ(without_copy.size(), QSize(341, 293));
    for (int y = 0; y < without_copy.height(); ++y) {
      for (int x = 0; x < without_copy.width(); ++x)
        ASSERT_EQ(without_copy.pixel(x, y), form_colour) << x << "," << y;
    }

    QTest::mouseClick(&widget(Form1->Button1), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shows_chart(shown(Form1->Image2), 0)) << "the window goes on working";

    view.fail_copies(false);
    view.update();
    settle();
    EXPECT_TRUE(shows_source(shown(Form1->Image1), form_colour));
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(widget(Form1).isVisible());
  });
}

}  // namespace
