# Cross toolchain: a 64-bit Windows PE built with mingw-w64 and run under 64-bit Wine, which
# tests the Win32 backend where pointers, handles and message parameters are 64 bits wide.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
