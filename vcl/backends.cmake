# The window backend of this build's programs, chosen here and nowhere else, with what goes
# with it. VCL_BACKEND names it; unnamed, it is the platform's: the page's DOM in a browser
# (Emscripten), plain Win32 on Windows, Qt 6 Widgets elsewhere. "headless" builds the program
# on the backend without a window system, which the tests use on every platform.
# A backend is its folder under vcl/ (a library vcl_<backend>) and one branch below, which
# sets:
#   resources        how its executables carry the program's resources: "resource_script"
#                    (a resource section the system looks names up in), "assembled" (the
#                    files' bytes included by the assembler) or "compiled" (the bytes written
#                    out as C++ data, for an assembler without .incbin); resources/
#   packaging        the folder of packaging/ that installs and packs its program, empty for a
#                    program that is built and tested but not packed
#   unit_tests       whether the GoogleTest programs run on its target
#   package_depends  the packages its program needs that the packaging cannot find by itself
#                    (VCL_PACKAGE_DEPENDS), such as plugins loaded at run time
# and it may set VCL_PROGRAM_SUFFIX (the program's file name ending, in its own folder) and
# VCL_BUILD_TOOL_LINK_OPTIONS (here: for the build tools, such as formc, run on the host). The
# Debian packages that building and running it need are listed in vcl/<backend>/packages.txt
# (scripts/setup.sh), and its benchmarks and window tests are built only when it is chosen.
# Included first by the top-level CMakeLists.txt, after project(); the cache makes the choice
# visible in every folder of the build.
set(known_backends qt win32 web headless)
list(JOIN known_backends ", " known_backend_names)
if(EMSCRIPTEN)
  set(platform_backend web)
elseif(WIN32)
  set(platform_backend win32)
else()
  set(platform_backend qt)
endif()
set(VCL_BACKEND "" CACHE STRING "The window backend of the programs: ${known_backend_names}")
set_property(CACHE VCL_BACKEND PROPERTY STRINGS ${known_backends})
if(VCL_BACKEND STREQUAL "")
  set_property(CACHE VCL_BACKEND PROPERTY VALUE ${platform_backend})
endif()
set(package_depends "")
if(VCL_BACKEND STREQUAL "web")
  if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "The web backend builds with Emscripten's toolchain (the preset web)")
  endif()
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
elseif(VCL_BACKEND STREQUAL "win32")
  if(NOT WIN32)
    message(FATAL_ERROR "The win32 backend builds for Windows (the presets win32 and win64)")
  endif()
  set(resources resource_script)
  # The installer and the .zip ship the 32-bit program, which runs on 32- and 64-bit Windows;
  # the 64-bit one is built and tested, not packed.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(packaging windows)
  else()
    set(packaging "")
  endif()
  set(unit_tests ON)
elseif(VCL_BACKEND STREQUAL "qt")
  set(resources assembled)
  set(packaging linux)
  set(unit_tests ON)
  # The libraries come from dpkg-shlibdeps; Qt's platform plugins are loaded at run time, so
  # dpkg-shlibdeps cannot see them.
  set(package_depends qt6-qpa-plugins)
elseif(VCL_BACKEND STREQUAL "headless")
  set(resources compiled)
  set(packaging "")
  set(unit_tests ON)
else()
  message(FATAL_ERROR
          "VCL_BACKEND is \"${VCL_BACKEND}\"; the known backends are ${known_backend_names}")
endif()
set(VCL_RESOURCES ${resources} CACHE INTERNAL "How the programs carry their resources")
set(VCL_PACKAGING ${packaging} CACHE INTERNAL "The packaging of the program")
set(VCL_UNIT_TESTS ${unit_tests} CACHE INTERNAL "Whether the unit tests run on the target")
set(VCL_PACKAGE_DEPENDS "${package_depends}" CACHE INTERNAL
    "The packages the program needs that the packaging cannot find")
unset(known_backends)
unset(known_backend_names)
unset(platform_backend)
unset(resources)
unset(packaging)
unset(unit_tests)
unset(package_depends)

if(VCL_RESOURCES STREQUAL "resource_script")
  enable_language(RC)
elseif(VCL_RESOURCES STREQUAL "assembled")
  enable_language(ASM)
endif()
