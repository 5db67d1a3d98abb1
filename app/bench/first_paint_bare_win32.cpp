// The yardstick for start-up under Wine: a bare Win32 window with the same controls at the
// same places showing the same pictures, each painted with BitBlt from a memory DC, ended
// after the first paint of its chart view.
#include <windows.h>

#include <commctrl.h>

#include "app/bench/bare_win32_view.h"
#include "app/bench/first_paint_win32.h"

namespace {

HWND make_picture(HWND parent, const wchar_t* file, int left, int top, int width, int height) {
  HWND view = CreateWindowExW(0, L"Picture", L"", WS_CHILD | WS_VISIBLE, left, top, width, height,
                              parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  HANDLE picture =
      LoadImageW(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(picture));
  return view;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // The manifest's common controls replace the classic ones once their library has registered
  // its classes, as in the program.
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  WNDCLASSW form{};
  form.lpfnWndProc = DefWindowProcW;
  form.hInstance = instance;
  form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form.lpszClassName = L"BareForm";
  RegisterClassW(&form);
  WNDCLASSW picture{};
  picture.lpfnWndProc = bare_view_procedure;
  picture.hInstance = instance;
  picture.lpszClassName = L"Picture";
  RegisterClassW(&picture);

  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, L"BareForm", L"Form1",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 223, 124, 771, 558, nullptr,
                                nullptr, instance, nullptr);
  make_picture(window, RESOURCES_DIR L"/source.bmp", 8, 8, 341, 293);
  HWND chart = make_picture(window, RESOURCES_DIR L"/chart.bmp", 400, 11, 329, 505);
  HWND start =
      CreateWindowExW(0, L"BUTTON", L"Start", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                      16, 304, 75, 25, window, nullptr, instance, nullptr);
  HWND text = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 112, 312,
      169, 169, window, nullptr, instance, nullptr);
  HFONT font =
      CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"MS Sans Serif");
  SendMessageW(start, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  const QuitAfterFirstPaint probe(chart, [] { PostQuitMessage(0); });
  ShowWindow(window, show);
  // As in the program, the first control in the tab order has the focus and, being a push
  // button, the default button's frame.
  SetFocus(start);
  SendMessageW(start, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window, &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Closed as a program's window closes, which Wine answers by waiting for the window manager.
  DestroyWindow(window);
  DeleteObject(font);
  return 0;
}
