# Cross toolchain: a 32-bit Windows PE built with mingw-w64 and run under Wine: the program the
# installer and the .zip ship, for 32- and 64-bit Windows alike.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
