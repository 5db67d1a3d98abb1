// Prints the main window as a screen reader reads it through the accessible objects of its
// windows: the form's client area, then each visible control's, one line each with its role
// and name, the controls indented. Run beside the program, as a screen reader runs; waits up to
// ten seconds for the window, and exits 1 without it.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>

namespace {

// The roles a screen reader announces, by the names of their constants: the system's own role
// texts differ from one version and language to the next.
const char* role_name(const VARIANT& role) {
  if (role.vt != VT_I4)
    return "no role";
  switch (role.lVal) {
    case ROLE_SYSTEM_CLIENT:
      return "client";
    case ROLE_SYSTEM_GRAPHIC:
      return "graphic";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "push button";
    case ROLE_SYSTEM_TEXT:
      return "text";
    default:
      return "another role";
  }
}

void show(HWND window, int depth) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    std::printf("%*sno accessible object\n", depth * 2, "");
    return;
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  VARIANT role{};
  BSTR name = nullptr;
  accessible->get_accRole(self, &role);
  accessible->get_accName(self, &name);
  std::printf("%*s%s '%ls'\n", depth * 2, "", role_name(role), name != nullptr ? name : L"");
  SysFreeString(name);
  accessible->Release();
}

BOOL CALLBACK show_control(HWND window, LPARAM) {
  if (IsWindowVisible(window))
    show(window, 1);
  return TRUE;
}

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  HWND form = nullptr;
  for (int i = 0; i < 100 && form == nullptr; ++i) {
    form = FindWindowW(L"TForm", L"Form1");
    if (form == nullptr)
      Sleep(100);
  }
  if (form == nullptr) {
    std::fputs("no window Form1 appeared\n", stderr);
    return 1;
  }
  show(form, 0);
  EnumChildWindows(form, show_control, 0);
  CoUninitialize();
  return 0;
}
