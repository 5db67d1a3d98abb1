// Waits for the error box of another Windows program in the same session, prints its caption
// and message as the platform's Ctrl+C does, and presses its OK:
//   error_box_check <caption>
// Exits 0 once a box captioned <caption> was read and closed, 1 when none appears within 20
// seconds.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
  const wchar_t* caption;
  HWND found = nullptr;
};

BOOL CALLBACK find_box(HWND window, LPARAM l) {
  auto& search = *reinterpret_cast<Search*>(l);
  wchar_t name[16], caption[256];
  GetClassNameW(window, name, 16);
  GetWindowTextW(window, caption, 256);
  if (lstrcmpW(name, L"#32770") != 0 || !IsWindowVisible(window) ||
      lstrcmpW(caption, search.caption) != 0)
    return TRUE;
  search.found = window;
  return FALSE;
}

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(std::size_t(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.resize(out.size() - 1);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: error_box_check <caption>\n", stderr);
    return 2;
  }
  wchar_t caption[256] = L"";
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, caption, 256);
  Search search{caption};
  for (int tries = 0; tries < 200 && search.found == nullptr; ++tries) {
    EnumWindows(find_box, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
      Sleep(100);
  }
  if (search.found == nullptr) {
    std::fputs("no error box appeared\n", stderr);
    return 1;
  }
  wchar_t message[1024] = L"";
  GetDlgItemTextW(search.found, 0xFFFF, message, 1024);  // the box's text is its static 0xFFFF
  std::printf("%s\n\n%s\n", argv[1], utf8(message).c_str());
  std::fflush(stdout);
  PostMessageW(search.found, WM_COMMAND, IDOK, 0);
  return 0;
}
