// The program's start-up, loop and main window on the headless backend, which records what
// the core asks of a window system; these run wherever the unit tests run, Wine included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Unit1.h"
#include "app/tests/stored_form_layout.h"
#include "histogram/tests/reference_chart.h"
#include "vcl/core/application.h"
#include "vcl/core/backend.h"
#include "vcl/core/exceptions.h"
#include "vcl/core/graphics.h"
#include "vcl/headless/headless.h"

namespace {

using namespace vcl;
using form_layout::Bounds;
using form_layout::stored_layout;
using form_layout::stored_layout_at_144_dpi;
using form_layout::stored_layout_at_192_dpi;
using headless::state_of;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->DestroyForms();
    Application->Initialize();
    headless::set_screen_density(96);
    headless::set_work_area({0, 0, 1920, 1200});
    Application->CreateForm(Form1);
  }
  void TearDown() override { Application->DestroyForms(); }

  // Runs the loop over `events`, then closes the main form as the user would. The window
  // leaves the screen when the loop ends, so what is on screen is checked by an event.
  void run(std::initializer_list<std::function<void()>> events) {
    for (const auto& event : events)
      headless::post(event);
    headless::post([] { events::close_requested(*Form1); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
  }

  void click() { events::clicked(*Form1->Button1); }
};

Bounds native_bounds(const TControl& control) {
  const auto& s = state_of(control);
  return {s.left, s.top, s.width, s.height};
}

TEST_F(MainWindow, RunShowsTheFormWithItsStoredState) {
  run({[] {
    const auto& window = state_of(*Form1);
    EXPECT_TRUE(window.visible);
    EXPECT_EQ(window.text, "Form1");
    EXPECT_EQ(window.color, clBtnFace);
    EXPECT_EQ(window.font.Name, "MS Sans Serif");
    EXPECT_EQ(window.font.Height, -11);
    EXPECT_EQ(window.icon_width, 32) << "the icon MAINICON";
    EXPECT_EQ(window.icon_height, 32);

    const struct {
      const TControl* control;
      backend::ControlOfKind native_of;
      Bounds bounds;
      const char* text;
    } expected[] = {
        {Form1, Form1, stored_layout.Form1, "Form1"},
        {Form1->Image1, Form1->Image1, stored_layout.Image1, ""},
        {Form1->Image2, Form1->Image2, stored_layout.Image2, ""},
        {Form1->Button1, Form1->Button1, stored_layout.Button1, "Start"},
        {Form1->Memo1, Form1->Memo1, stored_layout.Memo1, ""},
    };
    for (const auto& e : expected) {
      const auto& s = state_of(*e.control);
      EXPECT_EQ(s.control, e.native_of) << e.control->Name << ": the kind and the control";
      EXPECT_EQ(native_bounds(*e.control), e.bounds) << e.control->Name;
      EXPECT_EQ(s.text, e.text) << e.control->Name;
      EXPECT_EQ(s.font, window.font) << e.control->Name << " uses the form's font";
      if (e.control != Form1) {
        EXPECT_EQ(s.parent, Form1) << e.control->Name;
      }
    }
  }});
  EXPECT_FALSE(Form1->HandleAllocated()) << "off the screen once the loop has ended";
  EXPECT_FALSE(Form1->Button1->HandleAllocated());
}

TEST_F(MainWindow, EachClickRepaintsTheChartOnceAndDrawsTheSameChart) {
  const histogram::reference::ReferenceChart expected(
      histogram::reference::StoredBmp(std::string(RESOURCES_DIR) + "/source.bmp"));
  int shown_paints = -1;
  int paints_after_first = -1;
  int paints_after_second = -1;
  int source_paints = -1;
  std::vector<std::uint8_t> after_first;
  run({
      [&] { shown_paints = state_of(*Form1->Image2).paints; },
      [&] { click(); },
      [&] {
        paints_after_first = state_of(*Form1->Image2).paints;
        after_first = Form1->Image2->Picture->Bitmap->SaveToBytes();
      },
      [&] { click(); },
      [&] {
        paints_after_second = state_of(*Form1->Image2).paints;
        source_paints = state_of(*Form1->Image1).paints;
      },
  });
  EXPECT_EQ(shown_paints, 1) << "painted when shown";
  EXPECT_EQ(paints_after_first, 2) << "one repaint for some 90,000 changed points";
  EXPECT_EQ(paints_after_second, 3);
  EXPECT_EQ(source_paints, 1) << "the source view is not repainted";
  EXPECT_EQ(Form1->Image2->Picture->Bitmap->SaveToBytes(), after_first)
      << "a second click draws over the same bars";
  for (int x = 0; x < 335; ++x) {
    for (int y = 0; y < 580; ++y) {
      ASSERT_EQ(Form1->Image2->Picture->Bitmap->Canvas->Pixels[x][y],
                expected.is_black(x, y) ? clBlack : clWhite)
          << x << "," << y;
    }
  }
}

// A failure that no box can be shown for, such as one before the window system is reached,
// still tells why on the error stream, and the handler itself fails nothing.
TEST_F(MainWindow, AFailureWithNoWindowSystemToShowItOnGoesToTheErrorStream) {
  Application->Disconnect();
  ::testing::internal::CaptureStderr();
  Application->HandleException(EReadError("the form is damaged"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            Application->Title + ": the form is damaged\n");
}

// Where no display can be reached, the program's handler tells why under the program's name,
// which is known before the session is opened.
TEST_F(MainWindow, AStartWithoutADisplayIsToldUnderTheProgramsName) {
  Application->Disconnect();
  Application->Title.clear();
  headless::set_display_reachable(false);
  ::testing::internal::CaptureStderr();
  try {
    Application->Initialize();
    ADD_FAILURE() << "a session without a display";
  } catch (const std::exception& failure) {
    Application->HandleException(failure);
  }
  headless::set_display_reachable(true);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "unit1_test: cannot open a display: the test has taken it away\n");
  Application->Initialize();
}

TEST_F(MainWindow, ClosingTheMainFormEndsTheLoop) {
  bool ran_after_close = false;
  headless::post([] { events::close_requested(*Form1); });
  headless::post([&] { ran_after_close = true; });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(ran_after_close);
}

// The window system's click and close, as a backend wires them to the core: the click runs
// the Start action, and the close ends the loop, after which the form has left the screen and
// the session is closed.
TEST_F(MainWindow, AReportedClickDrawsAndAReportedCloseEndsTheLoop) {
  bool visible_before_close = false;
  headless::click(*Form1->Button1);
  headless::post([&] { visible_before_close = state_of(*Form1).visible; });
  headless::request_close(*Form1);
  Application->Run();
  EXPECT_TRUE(visible_before_close);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Form1->handle(), nullptr) << "the end of the loop takes the form off the screen";
  EXPECT_EQ(Form1->Image2->Picture->Bitmap->Canvas->Pixels[0][499], clBlack);
  EXPECT_THROW(headless::post([] {}), Exception) << "the end of the loop closes the session";
}

TEST_F(MainWindow, WhatIsLeftInTheTextBoxBecomesItsLinesAndNothingElseChanges) {
  const auto chart_before = Form1->Image2->Picture->Bitmap->SaveToBytes();
  const struct {
    const char* typed;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\n", {"one", ""}},
      {"\n\n", {"", "", ""}},
  };
  run({[&] {
         for (const auto& c : cases) {
           headless::edit(*Form1->Memo1, c.typed);
           EXPECT_EQ(Form1->Memo1->Lines.lines(), c.lines) << '"' << c.typed << '"';
         }
       },
       [] {
         EXPECT_EQ(state_of(*Form1->Image2).paints, 1) << "only when shown";
         EXPECT_TRUE(headless::error_boxes().empty());
       }});
  EXPECT_EQ(Form1->Image2->Picture->Bitmap->SaveToBytes(), chart_before);
}

// The text box's lines are the text in its window while it has one, and its own before and
// after, so that nothing the user typed is lost and nothing set in code misses the screen.
TEST_F(MainWindow, TheTextBoxsLinesAreTheTextInItsWindowWhileItHasOne) {
  Form1->Memo1->Lines.SetText("kept\r\nbefore");
  run({[] {
    TMemo& memo = *Form1->Memo1;
    EXPECT_EQ(state_of(memo).text, "kept\nbefore") << "the window takes the kept lines";
    memo.Lines.Add("added");
    EXPECT_EQ(state_of(memo).text, "kept\nbefore\nadded");
    memo.Lines.Clear();
    EXPECT_EQ(state_of(memo).text, "");
    headless::edit(memo, "typed\n");
    EXPECT_EQ(memo.Lines.Text(), "typed\n");
  }});
  EXPECT_FALSE(Form1->Memo1->HandleAllocated());
  EXPECT_EQ(Form1->Memo1->Lines.lines(), (std::vector<std::string>{"typed", ""}))
      << "what the user typed outlives the window";
}

TEST_F(MainWindow, ADenserScreenScalesPositionsSizesAndFontsButNotPictures) {
  headless::set_screen_density(144);
  run({[&] { click(); },
       [] {
         const auto& scaled = stored_layout_at_144_dpi;
         const struct {
           const TControl* control;
           Bounds bounds;
         } expected[] = {
             {Form1, scaled.Form1},          {Form1->Image1, scaled.Image1},
             {Form1->Image2, scaled.Image2}, {Form1->Button1, scaled.Button1},
             {Form1->Memo1, scaled.Memo1},
         };
         for (const auto& e : expected)
           EXPECT_EQ(native_bounds(*e.control), e.bounds) << e.control->Name;
         EXPECT_EQ(state_of(*Form1).font.Height, -17);
         EXPECT_EQ(state_of(*Form1->Button1).font.Height, -17);
       }});
  EXPECT_EQ(Form1->PixelsPerInch, 144);

  EXPECT_EQ(Form1->Image1->Picture->Bitmap->Width(), 341);
  EXPECT_EQ(Form1->Image1->Picture->Bitmap->Height(), 293);
  // The wider scan of Image1 finds no more points: those off the picture are not counted.
  const histogram::reference::ReferenceChart expected_chart(
      histogram::reference::StoredBmp(std::string(RESOURCES_DIR) + "/source.bmp"));
  for (int x = 0; x < 256; ++x) {
    const int top = expected_chart.top[std::size_t(x)];
    EXPECT_EQ(Form1->Image2->Picture->Bitmap->Canvas->Pixels[x][top], clBlack) << x;
    if (top > 0) {
      EXPECT_EQ(Form1->Image2->Picture->Bitmap->Canvas->Pixels[x][top - 1], clWhite) << x;
    }
  }
}

// The window opens wholly inside the screen's work area: at its stored place, scaled, where
// that lies inside, else moved in, and where it is larger than the area, at the area's top-left
// corner at the area's size. The controls keep their places.
TEST_F(MainWindow, TheWindowOpensWhollyInsideTheWorkArea) {
  const struct {
    const char* screen;
    int density;
    backend::ScreenRect area;
    Bounds form;
  } cases[] = {
      {"1024 x 600", 96, {0, 0, 1024, 600}, {223, 42, 771, 558}},
      {"1920 x 1200 at 200%", 192, {0, 0, 1920, 1200}, {378, 84, 1542, 1116}},
      {"a panel on the left", 96, {64, 0, 960, 768}, {223, 124, 771, 558}},
      {"a panel on the left, narrow", 96, {300, 0, 980, 768}, {300, 124, 771, 558}},
      {"smaller than the window", 96, {0, 40, 700, 500}, {0, 40, 700, 500}},
      {"1024 x 600 at 200%", 192, {0, 0, 1024, 600}, {0, 0, 1024, 600}},
  };
  for (const auto& c : cases) {
    Application->DestroyForms();
    headless::set_screen_density(c.density);
    headless::set_work_area(c.area);
    Application->CreateForm(Form1);
    Form1->Show();
    EXPECT_EQ(native_bounds(*Form1), c.form) << c.screen;
    const auto& layout = c.density == 96 ? stored_layout : stored_layout_at_192_dpi;
    EXPECT_EQ(native_bounds(*Form1->Memo1), layout.Memo1) << c.screen;
  }
}

// A new density lays the form out again from its stored layout, never from the last one, and
// moves the window to the suggested rectangle, inside the work area; each control moves once.
TEST_F(MainWindow, ADensityChangeLaysTheFormOutAgainFromItsStoredLayout) {
  run({[] {
    const struct {
      int density;
      backend::ScreenRect suggested;
      const form_layout::Layout& layout;
      Bounds form;
      int font_height;
    } changes[] = {
        {144, {100, 50, 1157, 837}, stored_layout_at_144_dpi, {100, 50, 1157, 837}, -17},
        {192, {500, 200, 1542, 1116}, stored_layout_at_192_dpi, {378, 84, 1542, 1116}, -22},
        {96, {60, 40, 771, 558}, stored_layout, {60, 40, 771, 558}, -11},
    };
    for (const auto& c : changes) {
      const int moves = state_of(*Form1->Button1).moves;
      events::density_changed(*Form1, c.density, c.suggested);
      EXPECT_EQ(Form1->PixelsPerInch, c.density);
      EXPECT_EQ(native_bounds(*Form1), c.form) << c.density;
      for (const auto& [control, bounds] :
           {std::pair<const TControl*, Bounds>{Form1->Image1, c.layout.Image1},
            {Form1->Image2, c.layout.Image2},
            {Form1->Button1, c.layout.Button1},
            {Form1->Memo1, c.layout.Memo1}})
        EXPECT_EQ(native_bounds(*control), bounds) << control->Name << " at " << c.density;
      EXPECT_EQ(state_of(*Form1->Button1).moves - moves, 1) << c.density;
      EXPECT_EQ(state_of(*Form1).font.Height, c.font_height) << c.density;
      EXPECT_EQ(state_of(*Form1->Memo1).font.Height, c.font_height) << c.density;
    }
  }});
}

// A control on screen goes to its new bounds in one move, never through a mix of old and new.
TEST_F(MainWindow, NewBoundsReachTheScreenInOneMoveOrNone) {
  run({[] {
    TButton& button = *Form1->Button1;
    const struct {
      const char* change;
      std::function<void()> make;
      int moves;
      Bounds bounds;
    } cases[] = {
        {"SetBounds", [&] { button.SetBounds(30, 40, 90, 35); }, 1, {30, 40, 90, 35}},
        {"SetBounds to the same", [&] { button.SetBounds(30, 40, 90, 35); }, 0, {30, 40, 90, 35}},
        {"Left", [&] { button.Left = 31; }, 1, {31, 40, 90, 35}},
        {"Height to the same", [&] { button.Height = 35; }, 0, {31, 40, 90, 35}},
    };
    for (const auto& c : cases) {
      const int before = state_of(button).moves;
      c.make();
      EXPECT_EQ(state_of(button).moves - before, c.moves) << c.change;
      EXPECT_EQ(native_bounds(button), c.bounds) << c.change;
      EXPECT_EQ((Bounds{button.Left, button.Top, button.Width, button.Height}), c.bounds)
          << c.change;
    }

    const int form_moves = state_of(*Form1).moves;
    events::form_moved(*Form1, 50, 60, 700, 500);
    EXPECT_EQ((Bounds{Form1->Left, Form1->Top, Form1->Width, Form1->Height}),
              (Bounds{50, 60, 700, 500}));
    EXPECT_EQ(state_of(*Form1).moves, form_moves) << "the user's move is not sent back";
  }});
}

TEST_F(MainWindow, ShowingTheFormTwiceMakesNoSecondWindow) {
  run({[] {
    const backend::Native* first = Form1->handle();
    Form1->Show();
    EXPECT_EQ(Form1->handle(), first);
    Form1->Button1->Caption = "Again";
    EXPECT_EQ(state_of(*Form1->Button1).text, "Again") << "a new caption reaches the screen";
    Form1->Button1->Left = 30;
    EXPECT_EQ(state_of(*Form1->Button1).left, 30);
  }});
}

TEST_F(MainWindow, AnIconWithoutMemoryIsToldAndTheWindowOpensWithoutIt) {
  headless::fail_icons(true);
  run({[] {
    EXPECT_TRUE(state_of(*Form1).visible);
    EXPECT_EQ(state_of(*Form1).icon_width, 0);
    ASSERT_EQ(headless::error_boxes().size(), 1u);
    EXPECT_EQ(headless::error_boxes().back().message,
              "not enough memory to show the program's icon (32 x 32 points)");
  }});
}

// As the program's main does with a failure before its loop: the handler shows it, then the
// program leaves the window system.
TEST_F(MainWindow, AWindowThatCannotBeMadeIsToldInTheErrorBox) {
  headless::fail_windows(true);
  try {
    Application->Run();
    ADD_FAILURE() << "Run went on without the form's window";
  } catch (const std::exception& failure) {
    Application->HandleException(failure);
  }
  ASSERT_EQ(headless::error_boxes().size(), 1u);
  EXPECT_EQ(headless::error_boxes().back().message, "cannot create the window of Form1");
  Application->Disconnect();
}

}  // namespace
