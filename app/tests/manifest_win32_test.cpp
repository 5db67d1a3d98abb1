// What the program's manifest asks of Windows, seen from inside a program that carries it, as
// the shipped exe does: buttons and text boxes from the common controls of version 6, which draw
// in the system's visual style, and the density of each monitor as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vcl/core/application.h"

// Last: it brings <windows.h>, whose macros must not meet the core's headers.
#include "vcl/win32/win32_text.h"

#include <windows.h>

namespace {

using vcl::win32::narrow;

// Asks the process's activation context, which the manifest made, for one kind of information,
// in a buffer of the size it needs.
std::vector<std::uint8_t> query_activation_context(ULONG kind, DWORD* index) {
  SIZE_T size = 0;
  QueryActCtxW(0, nullptr, index, kind, nullptr, 0, &size);
  std::vector<std::uint8_t> buffer(size);
  if (size == 0 || !QueryActCtxW(0, nullptr, index, kind, buffer.data(), size, nullptr))
    buffer.clear();
  return buffer;
}

// The name of the folder that holds the common controls of version 6 in the side-by-side store,
// as the activation context gives it; empty when the context names no such assembly.
std::wstring common_controls_6_folder() {
  const auto context = query_activation_context(ActivationContextDetailedInformation, nullptr);
  if (context.empty())
    return {};
  const auto count =
      reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(context.data())
          ->ulAssemblyCount;
  for (DWORD index = 1; index <= count; ++index) {
    const auto buffer =
        query_activation_context(AssemblyDetailedInformationInActivationContext, &index);
    if (buffer.empty())
      continue;
    const auto* assembly =
        reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
    if (assembly->lpAssemblyEncodedAssemblyIdentity == nullptr ||
        assembly->lpAssemblyDirectoryName == nullptr)
      continue;
    const std::wstring identity = assembly->lpAssemblyEncodedAssemblyIdentity;
    if (identity.starts_with(L"Microsoft.Windows.Common-Controls,") &&
        identity.find(L"version=\"6.") != std::wstring::npos)
      return assembly->lpAssemblyDirectoryName;
  }
  return {};
}

// The path of the module that holds the window procedure of `window`'s class: the library
// whose code draws it.
std::wstring drawing_module(HWND window) {
  const auto procedure = reinterpret_cast<LPCWSTR>(GetClassLongPtrW(window, GCLP_WNDPROC));
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          procedure, &module))
    return {};
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(module, path.data(), MAX_PATH));
  return path;
}

// Whether `file` lies directly in a folder named `folder`, in any case.
bool lies_in(const std::wstring& file, const std::wstring& folder) {
  const auto end = file.find_last_of(L'\\');
  const auto start = end == std::wstring::npos ? end : file.find_last_of(L'\\', end - 1);
  if (start == std::wstring::npos)
    return false;
  const std::wstring parent = file.substr(start + 1, end - start - 1);
  return CompareStringOrdinal(parent.c_str(), int(parent.size()), folder.c_str(),
                              int(folder.size()), TRUE) == CSTR_EQUAL;
}

TEST(Manifest, ControlsComeFromCommonControls6) {
  vcl::Application->Initialize();
  const std::wstring folder = common_controls_6_folder();
  ASSERT_FALSE(folder.empty()) << "no common controls 6 in the activation context";
  for (const wchar_t* window_class : {L"BUTTON", L"EDIT"}) {
    HWND control = CreateWindowExW(0, window_class, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(lies_in(drawing_module(control), folder))
        << narrow(drawing_module(control)) << " draws a control of class " << narrow(window_class);
    DestroyWindow(control);
  }
}

// Per-monitor awareness: version 2 where Windows knows it (10 1703 and later), version 1 where
// it does not, as under Wine 8; either way the window sees real pixels on every monitor.
TEST(Manifest, ProcessIsPerMonitorDpiAware) {
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

}  // namespace
