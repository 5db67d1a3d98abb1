// The main window on Win32: real windows, messages and paints, run under Wine on the build
// machine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/tests/failing_chart.h"
#include "app/tests/win32_window.h"
#include "vcl/core/files.h"
#include "vcl/win32/win32_text.h"

namespace {

using namespace win32_window;
using form_layout::stored_layout;
using vcl::Application;

// Where it opens, and its captions, are the window suite's (window_suite.cpp); here, what a
// Win32 window is made of.
TEST(Win32MainWindow, OpensWithAFrameOfItsOwnTheSystemsControlClassesAndTheIcon) {
  run_shown([] {
    HWND window = window_of(Form1);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    for (LONG bit : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX})
      EXPECT_TRUE(style & bit) << std::hex << bit;
    wchar_t text[64];
    const struct {
      const vcl::TControl* control;
      const wchar_t* window_class;
    } classes[] = {{Form1->Image1, L"TImage"},
                   {Form1->Image2, L"TImage"},
                   {Form1->Button1, L"Button"},
                   {Form1->Memo1, L"Edit"}};
    for (const auto& c : classes) {
      GetClassNameW(window_of(c.control), text, 64);
      EXPECT_EQ(lstrcmpiW(text, c.window_class), 0) << c.control->Name;
      EXPECT_EQ(GetParent(window_of(c.control)), window) << c.control->Name;
    }
    auto icon = reinterpret_cast<HICON>(SendMessageW(window_of(Form1), WM_GETICON, ICON_BIG, 0));
    ICONINFO info{};
    ASSERT_TRUE(icon != nullptr && GetIconInfo(icon, &info)) << "the icon MAINICON";
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  });
}

// Counts the paint messages the loop takes for one window, and the area they paint together.
HWND counted_window = nullptr;
int counted_paints = 0;
RECT counted_area{};
LRESULT CALLBACK count_paints(int code, WPARAM w, LPARAM l) {
  const auto* message = reinterpret_cast<const MSG*>(l);
  if (code == HC_ACTION && w == PM_REMOVE && message->message == WM_PAINT &&
      message->hwnd == counted_window) {
    ++counted_paints;
    RECT area;
    if (GetUpdateRect(message->hwnd, &area, FALSE))
      UnionRect(&counted_area, &counted_area, &area);
  }
  return CallNextHookEx(nullptr, code, w, l);
}

// Once the chart is drawn, the chart view repaints just the points that change: none for a
// click that draws the same chart.
TEST(Win32MainWindow, TheChartViewRepaintsOnlyThePointsThatChanged) {
  run_shown([] {
    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    const struct {
      const char* what;
      void (*change)();
      int paints;
      Box area;
    } cases[] = {
        {"a second click", [] { SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0); }, 0, {}},
        {"two points beside the bars",
         [] {
           Form1->Image2->Picture.Bitmap.Canvas->Pixels[300][10] = RGB(255, 0, 0);
           Form1->Image2->Picture.Bitmap.Canvas->Pixels[302][12] = RGB(255, 0, 0);
         },
         1,
         {300, 10, 303, 13}},
    };
    for (const auto& c : cases) {
      counted_window = window_of(Form1->Image2);
      counted_paints = 0;
      counted_area = {};
      HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, count_paints, nullptr, GetCurrentThreadId());
      c.change();
      settle();
      UnhookWindowsHookEx(hook);
      EXPECT_EQ(counted_paints, c.paints) << c.what;
      EXPECT_EQ((Box{counted_area.left, counted_area.top, counted_area.right, counted_area.bottom}),
                c.area)
          << c.what;
    }
    const Painted shown = painted(Form1->Image2);
    EXPECT_EQ(shown.at(300, 10), 0xFF0000u);
    EXPECT_EQ(shown.at(302, 12), 0xFF0000u);
  });
}

TEST(Win32MainWindow, AChartDrawnWhileItsViewIsSmallShowsWholeOnceTheViewGrowsBack) {
  run_shown([] {
    const form_layout::Bounds& bounds = stored_layout.Image2;
    // At 40 x 30 the view covers a small corner of the 329 x 505 chart. Were drawing clipped to
    // the view's current size, the rest would be missing after the view grows back.
    Form1->Image2->SetBounds(bounds.left, bounds.top, 40, 30);
    settle();
    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    Form1->Image2->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    settle();
    const histogram::reference::ReferenceChart expected(source_picture());
    const Painted shown = painted(Form1->Image2);
    ASSERT_EQ(shown.width, bounds.width);
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x)
        ASSERT_EQ(shown.at(x, y), expected.is_black(x, y) ? 0u : 0xFFFFFFu) << x << "," << y;
    }
  });
}

// Presses and releases a key on the focused window, through the program's loop.
void press(WPARAM key) {
  // Both messages are queued before either is handled, so the key-up goes to the window that had
  // the focus at the key-down, even when the key, such as Tab, moves the focus.
  PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
  // The two top bits say that the key was down before and is now being released, as in a real
  // WM_KEYUP.
  PostMessageW(GetFocus(), WM_KEYUP, key, LPARAM(0xC0000000));
  settle();
}

// Sends finished characters straight to the focused window, past the loop's key handling. Keys
// that the loop must see, such as Tab, go through press() instead.
void type(const std::wstring& text) {
  for (wchar_t c : text)
    SendMessageW(GetFocus(), WM_CHAR, c, 1);
  settle();
}

// Tab and the keys that click are the window suite's; here, how the dialog keys reach the
// button: it is the form's default push button, which the loop's Enter presses.
TEST(Win32MainWindow, TheButtonIsTheDefaultPushButton) {
  run_shown(
      [] { EXPECT_TRUE(GetWindowLongW(window_of(Form1->Button1), GWL_STYLE) & BS_DEFPUSHBUTTON); });
}

// The window is active again once another window in front of it closes, or once the user
// comes back to it while the other stays open: the control that had the focus has it again,
// as in a dialog box, and not the form itself, where no key reaches a control.
TEST(Win32MainWindow, TheFocusedControlHasTheFocusAgainWhenTheWindowIsActiveAgain) {
  run_shown([] {
    HWND form = window_of(Form1);
    const vcl::TControl* const controls[] = {Form1->Memo1, Form1->Button1};
    for (const vcl::TControl* control : controls) {
      for (const bool other_closes : {true, false}) {
        const std::string way = control->Name + (other_closes ? ", the other closed" : ", back");
        SetFocus(window_of(control));
        HWND other = CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(other, SW_SHOWNORMAL);
        settle();
        ASSERT_EQ(GetActiveWindow(), other) << way;
        if (other_closes)
          DestroyWindow(other);
        else
          SetForegroundWindow(form);
        settle();
        ASSERT_EQ(GetActiveWindow(), form) << way;
        EXPECT_EQ(GetFocus(), window_of(control)) << way;
        if (!other_closes)
          DestroyWindow(other);
      }
    }
  });
}

TEST(Win32MainWindow, TabbingBackIntoTheTextBoxKeepsItsTextAndCaret) {
  run_shown([] {
    press(VK_TAB);
    ASSERT_EQ(GetFocus(), window_of(Form1->Memo1));
    type(L"some text");
    press(VK_TAB);
    press(VK_TAB);
    ASSERT_EQ(GetFocus(), window_of(Form1->Memo1));
    // Dialog navigation normally selects all the text of an edit box that Tab enters. The typed X
    // would then replace everything and leave "X"; a caret moved to the start would give "Xsome
    // text".
    type(L"X");
    EXPECT_EQ(Form1->Memo1->Lines.lines(), std::vector<std::string>{"some textX"});
  });
}

// A colour of the desktop's scheme as the registry keeps it, "red green blue".
std::optional<COLORREF> registry_colour(const wchar_t* name) {
  wchar_t text[32];
  // The size is in bytes, not characters. RegGetValueW makes sure that the string ends in a null,
  // which swscanf relies on.
  DWORD size = sizeof text;
  int r = 0, g = 0, b = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Colors", name, RRF_RT_REG_SZ, nullptr, text,
                   &size) != ERROR_SUCCESS ||
      swscanf(text, L"%d %d %d", &r, &g, &b) != 3) {
    return std::nullopt;
  }
  return RGB(r, g, b);
}

TEST(Win32MainWindow, TheFormAndTheTextBoxShowTheDesktopsColours) {
  run_shown([] {
    // A desktop that stores no such value skips this check; the painted colours below are still
    // compared with what GetSysColor reports.
    if (const std::optional<COLORREF> face = registry_colour(L"ButtonFace")) {
      EXPECT_EQ(GetSysColor(COLOR_BTNFACE), *face) << "the scheme the system reads";
    }
    // The controls start at 8, 8 or beyond, so point 2, 2 shows the bare form. A COLORREF keeps
    // red in its lowest byte while painted points keep it in the highest, hence as_painted().
    EXPECT_EQ(painted(Form1).at(2, 2), as_painted(GetSysColor(COLOR_BTNFACE)));
    // Where the source picture does not reach, a picture view shows the form.
    SetWindowPos(window_of(Form1->Image1), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    // The source picture is 341 wide, so in a view widened to 400 the point at 380 lies to its
    // right.
    EXPECT_EQ(painted(Form1->Image1).at(380, 10), as_painted(GetSysColor(COLOR_BTNFACE)));

    HDC dc = GetDC(window_of(Form1->Memo1));
    // An edit box asks its parent for its colours with this message. The answer is the background
    // brush, and the text colour is set in the device context passed along.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(window_of(Form1), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(window_of(Form1->Memo1))));
    // The colour must be read before the context is released, since a released context need not
    // keep its settings.
    const COLORREF text = GetTextColor(dc);
    ReleaseDC(window_of(Form1->Memo1), dc);
    LOGBRUSH memo{};
    ASSERT_TRUE(brush != nullptr && GetObjectW(brush, sizeof memo, &memo));
    EXPECT_EQ(memo.lbColor, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(text, GetSysColor(COLOR_WINDOWTEXT));

    // The bars are black on every desktop.
    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    EXPECT_EQ(painted(Form1->Image2).at(0, 499), 0u);
  });
}

TEST(Win32MainWindow, TheTextBoxIsNamedByAHiddenLabelJustBeforeIt) {
  run_shown([] {
    // For sibling windows the z-order is also the tab order, and Windows names an edit box after
    // the static text just before it. A window put between the two would take that name away.
    HWND label = GetWindow(window_of(Form1->Memo1), GW_HWNDPREV);
    ASSERT_NE(label, nullptr);
    wchar_t text[64];
    GetClassNameW(label, text, 64);
    EXPECT_EQ(lstrcmpiW(text, L"Static"), 0);
    GetWindowTextW(label, text, 64);
    EXPECT_EQ(std::wstring(text), L"Memo1");
    EXPECT_FALSE(IsWindowVisible(label));
    EXPECT_EQ(GetWindow(label, GW_HWNDPREV), window_of(Form1->Button1)) << "in the tab order";
  });
}

// While the error box of a failure part-way through Start is up, the chart view behind it
// shows the points drawn before the failure: the first bar drawn, not the last.
TEST(Win32MainWindow, BehindTheErrorBoxOfAFailedStartTheChartShowsWhatWasDrawn) {
  run_shown([] {
    const histogram::reference::ReferenceChart expected(source_picture());
    const int base = 499;
    int first_bar = 255;
    while (!expected.is_black(first_bar, base))
      --first_bar;
    int last_bar = 0;
    while (!expected.is_black(last_bar, base))
      ++last_bar;
    COLORREF first_shown = CLR_INVALID, last_shown = CLR_INVALID;
    std::wstring box_caption, box_text;
    {
      const failing_chart::FailingChart failing(*Form1->Image2,
                                                int(failing_chart::points_drawn(expected) / 2));
      when_idle([&] {
        HWND view = window_of(Form1->Image2);
        HDC dc = GetDC(view);
        first_shown = GetPixel(dc, first_bar, base);
        last_shown = GetPixel(dc, last_bar, base);
        ReleaseDC(view, dc);
        read_and_close_error_box(box_caption, box_text);
      });
      SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    }
    settle();
    EXPECT_EQ(vcl::win32::narrow(box_text), failing_chart::message);
    EXPECT_EQ(first_shown, RGB(0, 0, 0));
    EXPECT_EQ(last_shown, RGB(255, 255, 255));
  });
}

// Reads and closes each error box as it comes up, from a thread timer that whichever loop is
// running delivers, the box's own among them, and counts them.
struct ErrorBoxes {
  ErrorBoxes() {
    count = 0;
    timer = SetTimer(nullptr, 0, 10, close_shown);
  }
  ~ErrorBoxes() { KillTimer(nullptr, timer); }
  ErrorBoxes(const ErrorBoxes&) = delete;
  ErrorBoxes& operator=(const ErrorBoxes&) = delete;

  static void CALLBACK close_shown(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), find_error_box, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr)
      return;
    ++count;
    read_and_close_error_box(caption, text);
  }
  static inline int count = 0;
  static inline std::wstring caption, text;
  UINT_PTR timer;
};

// The top-left points of `view` show the source picture point for point, and every point
// beyond it shows `beyond`.
::testing::AssertionResult shows_source(const Painted& view, std::uint32_t beyond) {
  const auto source = source_picture();
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) {
      const bool inside = x < source.width && y < source.height;
      const std::uint32_t want = inside ? source.rgb(x, y) : beyond;
      if (view.at(x, y) != want) {
        return ::testing::AssertionFailure()
               << std::hex << view.at(x, y) << " at " << std::dec << x << "," << y;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A bitmap section GDI cannot make for the source picture's view: one error box for the
// paints that fail one after another, the form's colour where the picture would be, Start
// still drawing the chart, and the picture back on the first paint once sections are made.
TEST(Win32MainWindow, APictureThatCannotBeCopiedForTheScreenShowsTheBoxAndTheNextPaintTriesAgain) {
  run_shown([] {
    HWND view = window_of(Form1->Image1);
    bool& failing = vcl::win32::native(*Form1->Image1).shown.failing_copies;
    const std::uint32_t form_colour = as_painted(vcl::win32::colour_ref(Form1->Color));
    const ErrorBoxes boxes;

    // Another picture, of the same size as before, so that the view makes its copy afresh.
    Form1->Image1->Picture.Bitmap.SetSize(0, 0);
    settle();
    failing = true;
    Form1->Image1->Picture.Bitmap.LoadFromBytes(
        vcl::read_file(std::string(RESOURCES_DIR) + "/source.bmp"));
    settle();
    for (int paint = 0; paint < 2; ++paint) {
      RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      settle();
    }
    const Painted without_copy = painted(Form1->Image1);
    EXPECT_EQ(ErrorBoxes::count, 1);
    EXPECT_EQ(vcl::win32::narrow(ErrorBoxes::caption), Application->Title);
    EXPECT_EQ(vcl::win32::narrow(ErrorBoxes::text),
              "not enough memory to show the picture of Image1 (341 x 293 points)");
    ASSERT_EQ(without_copy.width, 341);
    ASSERT_EQ(without_copy.height, 293);
    for (int y = 0; y < without_copy.height; ++y) {
      for (int x = 0; x < without_copy.width; ++x)
        ASSERT_EQ(without_copy.at(x, y), form_colour) << x << "," << y;
    }

    SendMessageW(window_of(Form1->Button1), BM_CLICK, 0, 0);
    settle();
    expect_chart_shown(painted(Form1->Image2), form_colour);

    failing = false;
    InvalidateRect(view, nullptr, FALSE);
    settle();
    EXPECT_TRUE(shows_source(painted(Form1->Image1), form_colour));
    EXPECT_EQ(ErrorBoxes::count, 1);
    EXPECT_TRUE(IsWindowVisible(window_of(Form1)));
  });
}

}  // namespace
