# The window backend of this build's programs, chosen here and nowhere else, with what goes
# with it. Each platform has one: the page's DOM in a browser (Emscripten), plain Win32 on
# Windows, Qt 6 Widgets elsewhere. Besides its folder under vcl/ (a library vcl_<backend>),
# a backend names here:
#   VCL_RESOURCES    how its executables carry the program's resources: "resource_script"
#                    (a resource section the system looks names up in), "assembled" (the
#                    files' bytes included by the assembler) or "compiled" (the bytes written
#                    out as C++ data, for an assembler without .incbin); resources/
#   VCL_PACKAGING    the folder of packaging/ that installs and packs its program, empty for a
#                    program that is built and tested but not packed
#   VCL_UNIT_TESTS   whether the GoogleTest programs run on its target
# and it may set VCL_PROGRAM_SUFFIX (the program's file name ending, in its own folder) and
# VCL_BUILD_TOOL_LINK_OPTIONS (here: for the build tools, such as formc, run on the host).
# Included first by the top-level CMakeLists.txt, after project(); the cache makes the choice
# visible in every folder of the build.
if(EMSCRIPTEN)
  set(backend web)
  set(resources compiled)
  set(packaging web)
  set(unit_tests OFF)
  # The library's failures are caught as on the desktop, through JavaScript's exceptions rather
  # than WebAssembly's own: WebKitGTK 2.50's interpreter does not catch a WebAssembly exception
  # that unwinds a call through a function pointer, and every event handler is one. The cost
  # is some 18 KB of code and no measurable time (vcl/web/bench/page_bench.js).
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  # The stack that newer releases give every program, 64 KiB, on the older ones as well (5 MiB
  # there), so that code needing more fails alike on each: large buffers go on the heap.
  add_link_options(-sTOTAL_STACK=65536)
  # The build tools run under Node.js (the cross-compiling emulator) on the host's files. An
  # overflow of their stack is named as one, not left to show as a stray fault of memory.
  set(VCL_BUILD_TOOL_LINK_OPTIONS -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sSTACK_OVERFLOW_CHECK=2
      CACHE INTERNAL "Link options of the programs the build runs")
elseif(WIN32)
  set(backend win32)
  set(resources resource_script)
  # The installer and the .zip ship the 32-bit program, which runs on 32- and 64-bit Windows;
  # the 64-bit one is built and tested, not packed.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(packaging windows)
  else()
    set(packaging "")
  endif()
  set(unit_tests ON)
else()
  set(backend qt)
  set(resources assembled)
  set(packaging linux)
  set(unit_tests ON)
endif()
set(VCL_BACKEND ${backend} CACHE INTERNAL "The window backend of the programs")
set(VCL_RESOURCES ${resources} CACHE INTERNAL "How the programs carry their resources")
set(VCL_PACKAGING ${packaging} CACHE INTERNAL "The packaging of the program")
set(VCL_UNIT_TESTS ${unit_tests} CACHE INTERNAL "Whether the unit tests run on the target")
unset(backend)
unset(resources)
unset(packaging)
unset(unit_tests)

if(VCL_RESOURCES STREQUAL "resource_script")
  enable_language(RC)
elseif(VCL_RESOURCES STREQUAL "assembled")
  enable_language(ASM)
endif()
