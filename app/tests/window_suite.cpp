// The main window's tests, written once and run on every backend through its driver
// (window_driver.h): what the user sees and does is the same on each window system. A test
// of something a backend declines is skipped under the capability's name.
#include <string>
#include <utility>
#include <vector>

#include "app/Unit1.h"
#include "app/tests/failing_chart.h"
#include "app/tests/main_form_layout.h"
#include "app/tests/window_driver.h"
#include "vcl/core/application.h"
#include "vcl/core/colors.h"
#include "vcl/core/exceptions.h"

namespace {

using namespace window_suite;
using form_layout::stored_layout;
using vcl::Application;
using vcl::backend::Capability;

// Expects every control of the main form at its bounds in `layout`; `when` ends each message.
void expect_controls_at(const form_layout::Layout& layout, const std::string& when = "") {
  for (const auto& [control, bounds] : main_form_layout::controls_at(layout))
    EXPECT_EQ(driver().bounds_shown(*control), bounds) << control->Name << when;
}

TEST(WindowSuite, OpensAtItsStoredPlaceAndSizeWithEveryControlAtItsBounds) {
  REQUIRE_CAPABILITY(Capability::place_window);
  driver().run_shown([] {
    EXPECT_EQ(driver().bounds_shown(*Form1), stored_layout.Form1) << "frame and caption included";
    EXPECT_EQ(driver().text_shown(*Form1), u"Form1");
    EXPECT_EQ(driver().text_shown(*Form1->Button1), u"Start");
    expect_controls_at(stored_layout);
  });
}

TEST(WindowSuite, ShowsTheSourcePictureAndAWhiteChartBeforeStart) {
  driver().run_shown([] {
    const auto source = source_picture();
    const Shown image1 = driver().shown(*Form1->Image1);
    ASSERT_EQ(image1.width, 341);
    ASSERT_EQ(image1.height, 293);
    for (int y = 0; y < 293; ++y) {
      for (int x = 0; x < 341; ++x)
        ASSERT_EQ(image1.at(x, y), source.rgb(x, y)) << x << "," << y;
    }
    const Shown image2 = driver().shown(*Form1->Image2);
    ASSERT_EQ(image2.width, stored_layout.Image2.width);
    ASSERT_EQ(image2.height, stored_layout.Image2.height);
    for (std::uint32_t p : image2.points)
      ASSERT_EQ(p, 0xFFFFFFu);
  });
}

TEST(WindowSuite, AClickDrawsTheChartWithOneRepaintAndASecondClickChangesNothing) {
  driver().run_shown([] {
    const auto chart_paints = driver().count_paints(*Form1->Image2);
    const auto source_paints = driver().count_paints(*Form1->Image1);
    driver().click(*Form1->Button1);
    driver().settle();
    EXPECT_EQ(chart_paints->paints(), 1);
    EXPECT_EQ(source_paints->paints(), 0);
    const Shown after_first = driver().shown(*Form1->Image2);
    EXPECT_TRUE(shows_chart(after_first, 0));

    driver().click(*Form1->Button1);
    driver().settle();
    EXPECT_EQ(driver().shown(*Form1->Image2), after_first);
  });
}

// Every backend decodes captions with the core's one UTF-8 decoder: each byte that starts no
// character shows as U+FFFD.
TEST(WindowSuite, CaptionsShowTheSameTextAsOnEveryBackend) {
  driver().run_shown([] {
    const struct {
      std::string caption;
      std::u16string shown;
    } cases[] = {{"Gr\xC3\xBC\xC3\x9F", u"Gr\u00FC\u00DF"},
                 {"Gr\xFC\xDF", u"Gr\uFFFD\uFFFD"},
                 {"a\xE2\x82z", u"a\uFFFD\uFFFDz"},
                 {"\xF0\x9F\x8C\xB9", u"\U0001F339"}};
    for (const auto& c : cases) {
      Form1->Button1->Caption = c.caption;
      EXPECT_EQ(driver().text_shown(*Form1->Button1), c.shown);
    }
    Form1->Button1->Caption = "Start";
  });
}

TEST(WindowSuite, TypingIntoTheTextBoxChangesItsLinesAndNothingElse) {
  driver().run_shown([] {
    EXPECT_EQ(Form1->Memo1->Lines.lines(), std::vector<std::string>{""});
    const Shown chart_before = driver().shown(*Form1->Image2);
    const auto chart_paints = driver().count_paints(*Form1->Image2);
    driver().type(*Form1->Memo1, "glass\nrose");
    driver().settle();
    EXPECT_EQ(Form1->Memo1->Lines.lines(), (std::vector<std::string>{"glass", "rose"}));
    EXPECT_EQ(chart_paints->paints(), 0);
    EXPECT_EQ(driver().shown(*Form1->Image2), chart_before);
    expect_controls_at(stored_layout, " after typing");
  });
}

// Tab goes round the button and the text box, past the picture views; Space and Enter on the
// focused button click it, and Enter in the text box starts a new line.
TEST(WindowSuite, TabMovesBetweenTheButtonAndTheTextBoxOnlyAndSpaceOrEnterClicks) {
  driver().run_shown([] {
    int clicks = 0;
    Form1->Button1->OnClick = [&](vcl::TObject*) { ++clicks; };
    EXPECT_EQ(driver().focused(), Form1->Button1) << "the first in the tab order";
    const struct {
      Key key;
      const char* name;
    } clicking[] = {
        {Key::space, "Space"}, {Key::enter, "Enter"}, {Key::keypad_enter, "keypad Enter"}};
    for (const auto& c : clicking) {
      const int before = clicks;
      driver().press(c.key);
      EXPECT_EQ(clicks, before + 1) << c.name << " clicks the focused button";
    }
    driver().press(Key::tab);
    EXPECT_EQ(driver().focused(), Form1->Memo1);
    driver().press(Key::enter);
    EXPECT_EQ(clicks, 3) << "Enter in the text box is a new line";
    EXPECT_EQ(Form1->Memo1->Lines.lines(), (std::vector<std::string>{"", ""}));
    driver().press(Key::tab);
    EXPECT_EQ(driver().focused(), Form1->Button1) << "the picture views take no focus";
    driver().press(Key::enter);
    EXPECT_EQ(clicks, 4) << "Enter clicks the button the focus came back to";
    driver().press(Key::back_tab);
    EXPECT_EQ(driver().focused(), Form1->Memo1) << "Shift+Tab goes round the other way";
    driver().press(Key::back_tab);
    EXPECT_EQ(driver().focused(), Form1->Button1);
    EXPECT_TRUE(driver().takes_focus(*Form1->Button1));
    EXPECT_TRUE(driver().takes_focus(*Form1->Memo1));
    EXPECT_FALSE(driver().takes_focus(*Form1->Image1));
    EXPECT_FALSE(driver().takes_focus(*Form1->Image2));
  });
}

TEST(WindowSuite, ResizingOrMaximizingMovesNoControl) {
  REQUIRE_CAPABILITY(Capability::window_frame);
  driver().run_shown([] {
    const form_layout::Bounds opened = driver().bounds_shown(*Form1);
    for (const auto& [width, height] : {std::pair{300, 200}, std::pair{1000, 900}}) {
      driver().user_places(*Form1, {opened.left, opened.top, width, height});
      driver().settle();
      expect_controls_at(stored_layout, " at " + std::to_string(width));
    }
    driver().user_maximizes(*Form1, true);
    driver().settle();
    EXPECT_TRUE(driver().maximized(*Form1));
    expect_controls_at(stored_layout, " maximized");
  });
}

// The form's bounds follow the user's moves; a maximized window keeps them for when it is
// restored, and what the program sets still moves the window.
TEST(WindowSuite, TheUsersMovesReachTheFormAndARestoredWindowReturnsToThem) {
  REQUIRE_CAPABILITY(Capability::window_frame);
  REQUIRE_CAPABILITY(Capability::move_reports);
  driver().run_shown([] {
    const form_layout::Bounds moved{40, 30, 600, 450};
    driver().user_places(*Form1, moved);
    driver().settle();
    ASSERT_EQ(driver().bounds_shown(*Form1), moved);
    const auto form_bounds = [] {
      return form_layout::Bounds{Form1->Left, Form1->Top, Form1->Width, Form1->Height};
    };
    EXPECT_EQ(form_bounds(), moved);

    driver().user_maximizes(*Form1, true);
    driver().settle();
    ASSERT_TRUE(driver().maximized(*Form1));
    EXPECT_EQ(form_bounds(), moved) << "a maximized form keeps the bounds it returns to";
    driver().user_maximizes(*Form1, false);
    driver().settle();
    EXPECT_FALSE(driver().maximized(*Form1));
    EXPECT_EQ(driver().bounds_shown(*Form1), moved);
    EXPECT_EQ(form_bounds(), moved);

    Form1->Left = 100;
    driver().settle();
    EXPECT_EQ(driver().bounds_shown(*Form1), (form_layout::Bounds{100, 30, 600, 450}));
  });
}

TEST(WindowSuite, ControlsUseTheFormsFontAtItsHeight) {
  driver().run_shown([] {
    const FontShown button = driver().font_shown(*Form1->Button1);
    const FontShown memo = driver().font_shown(*Form1->Memo1);
    EXPECT_EQ(button.pixel_height, 11) << "Button1";
    EXPECT_EQ(memo.pixel_height, 11) << "Memo1";
    EXPECT_FALSE(button.family.empty());
    EXPECT_EQ(memo.family, button.family) << "the one font of the form";
  });
}

// A new scheme of the desktop's colours repaints the open form: each control in its own
// colour, looked up in the new scheme, whichever system colour it has.
TEST(WindowSuite, NewDesktopColoursReachEveryControl) {
  REQUIRE_CAPABILITY(Capability::colour_events);
  driver().run_shown([] {
    const DesktopColours first{0x0A78C8, 0xFAF0C8, 0x5A0000};
    ASSERT_NE(driver().colours_shown(*Form1).background, first.button_face);
    driver().change_desktop_colours(first);
    driver().settle();
    EXPECT_EQ(driver().colours_shown(*Form1).background, first.button_face)
        << "the form's button face";
    EXPECT_EQ(driver().colours_shown(*Form1->Memo1).background, first.window);
    EXPECT_EQ(driver().colours_shown(*Form1->Memo1).text, first.window_text);
    EXPECT_EQ(driver().colours_shown(*Form1->Button1).text, first.window_text);
    Form1->Image1->Width = 400;
    driver().settle();
    EXPECT_EQ(driver().shown(*Form1->Image1).at(380, 10), first.button_face)
        << "the form around the picture";

    Form1->Color = vcl::clWindow;
    Form1->Memo1->Color = vcl::clBtnFace;
    Form1->Font.Color = vcl::clWindow;
    const DesktopColours second{0xC83C1E, 0x14283C, 0xDCDC00};
    driver().change_desktop_colours(second);
    driver().settle();
    EXPECT_EQ(driver().colours_shown(*Form1).background, second.window);
    EXPECT_EQ(driver().colours_shown(*Form1->Memo1).background, second.button_face);
    EXPECT_EQ(driver().colours_shown(*Form1->Button1).text, second.window) << "the form's font";
  });
}

// A picture view is a graphic named after itself, and the text box is named after itself too,
// having no caption; the window and the button are named by their captions.
TEST(WindowSuite, TheWindowAndEveryControlHaveARoleAndANameForScreenReaders) {
  driver().run_shown([] {
    const struct {
      const vcl::TControl* control;
      Role role;
      std::u16string name;
    } cases[] = {
        {Form1, Role::window, u"Form1"},
        {Form1->Image1, Role::graphic, u"Image1"},
        {Form1->Image2, Role::graphic, u"Image2"},
        {Form1->Button1, Role::button, u"Start"},
        {Form1->Memo1, Role::editable_text, u"Memo1"},
    };
    for (const auto& c : cases) {
      const Accessible found = driver().accessible(*c.control);
      EXPECT_EQ(found.role, c.role) << c.control->Name;
      EXPECT_EQ(found.name, c.name) << c.control->Name;
    }
  });
}

// The error box runs a loop of its own on a desktop; the driver reads and closes the box
// inside it.
TEST(WindowSuite, AFailingHandlerShowsAnErrorBoxAndTheLoopGoesOn) {
  std::optional<ErrorBox> box;
  bool went_on = false;
  driver().run_shown([&] {
    Form1->Button1->OnClick = [](vcl::TObject*) {
      throw vcl::EInvalidGraphic("the picture is damaged");
    };
    box = driver().error_box_of([] { driver().click(*Form1->Button1); });
    driver().settle();
    went_on = driver().visible(*Form1);
  });
  EXPECT_EQ(Application->Title, driver().program_name()) << "the program's name";
  ASSERT_TRUE(box.has_value()) << "no error box";
  EXPECT_EQ(box->caption, Application->Title);
  EXPECT_EQ(box->message, "the picture is damaged");
  EXPECT_TRUE(went_on);
}

TEST(WindowSuite, AFailureOfNoKnownKindIsShownToo) {
  driver().run_shown([] {
    Form1->Button1->OnClick = [](vcl::TObject*) { throw 42; };
    const std::optional<ErrorBox> box =
        driver().error_box_of([] { driver().click(*Form1->Button1); });
    ASSERT_TRUE(box.has_value()) << "no error box";
    EXPECT_EQ(box->message, "an unknown failure occurred");
  });
}

// The Start action fails half-way: the error box shows the failure, the points drawn stay on
// screen, the program goes on, and the next click draws the whole chart.
TEST(WindowSuite, AFailurePartWayThroughStartKeepsWhatWasDrawnAndTheNextClickCompletesIt) {
  driver().run_shown([] {
    const histogram::reference::ReferenceChart expected(source_picture());
    const long fail_at = failing_chart::points_drawn(expected) / 2;
    std::optional<ErrorBox> box;
    {
      const failing_chart::FailingChart failing(*Form1->Image2, int(fail_at));
      box = driver().error_box_of([] { driver().click(*Form1->Button1); });
    }
    driver().settle();
    ASSERT_TRUE(box.has_value()) << "no error box";
    EXPECT_EQ(box->caption, Application->Title);
    EXPECT_EQ(box->message, failing_chart::message);
    const Shown partial = driver().shown(*Form1->Image2);
    for (int y = 0; y < partial.height; ++y) {
      for (int x = 0; x < partial.width; ++x) {
        const long order = failing_chart::drawing_order(expected, x, y);
        const bool drawn = order >= 0 && order < fail_at;
        ASSERT_EQ(partial.at(x, y), drawn ? 0u : 0xFFFFFFu) << x << "," << y;
      }
    }
    EXPECT_TRUE(driver().visible(*Form1));

    driver().click(*Form1->Button1);
    driver().settle();
    EXPECT_TRUE(shows_chart(driver().shown(*Form1->Image2), 0));
  });
}

}  // namespace
