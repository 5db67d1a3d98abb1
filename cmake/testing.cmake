# Unit tests: GoogleTest through CTest on every build, each test case a CTest test. A cross
# build runs them under its emulator; under Wine each test program is one CTest test, because
# starting Wine once a test case would cost more than the tests.
enable_testing()

# How the test scripts start the target's programs: under Wine, or through a cross build's
# emulator, its words joined by spaces.
if(WIN32)
  set(SCRIPT_TARGET_OPTIONS --under-wine)
elseif(CMAKE_CROSSCOMPILING)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  set(SCRIPT_TARGET_OPTIONS --emulator ${emulator})
  unset(emulator)
endif()

# The fuzzing builds have only the fuzzers' tests; a target where GoogleTest programs cannot
# run by themselves has only the tests its backend brings. The page's tests bring one: the
# window suite, a GoogleTest program that a browser runs (app/tests).
if(VCL_FUZZING OR NOT (VCL_UNIT_TESTS OR VCL_BACKEND STREQUAL "web"))
  return()
endif()

# A cross build builds GoogleTest from source for its target; the page runs on one thread.
if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  # Third-party code: its warnings are not ours to make errors of.
  block()
    set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  endblock()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# The folder of the committed resources, as the test programs see it.
set(RESOURCES_DIR_FOR_TESTS "${HOST_PATH_PREFIX}${CMAKE_SOURCE_DIR}/resources")
if(NOT VCL_UNIT_TESTS)
  return()
endif()

# add_unit_test(name sources... [TEST_PREFIX prefix] [ENVIRONMENT VAR=value...]); the prefix
# tells apart the test cases of programs that run the same tests.
function(add_unit_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TEST_PREFIX" "ENVIRONMENT")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock project_options)
  target_compile_definitions(${name} PRIVATE RESOURCES_DIR="${RESOURCES_DIR_FOR_TESTS}")
  if(WIN32)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${arg_TEST_PREFIX}"
                         PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
endfunction()

# The sources keep the layout of .clang-format; the native builds check it, with one version of
# the formatter on every release, as each version lays some constructs out its own way.
find_program(CLANG_FORMAT clang-format-19)
if(CLANG_FORMAT AND NOT CMAKE_CROSSCOMPILING)
  file(GLOB_RECURSE formatted_sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/app/*.h
       ${CMAKE_SOURCE_DIR}/cmake/*.cpp ${CMAKE_SOURCE_DIR}/cmake/*.h
       ${CMAKE_SOURCE_DIR}/histogram/*.cpp ${CMAKE_SOURCE_DIR}/histogram/*.h
       ${CMAKE_SOURCE_DIR}/packaging/*.cpp ${CMAKE_SOURCE_DIR}/packaging/*.h
       ${CMAKE_SOURCE_DIR}/resources/*.cpp ${CMAKE_SOURCE_DIR}/resources/*.h
       ${CMAKE_SOURCE_DIR}/tools/*.cpp ${CMAKE_SOURCE_DIR}/tools/*.h
       ${CMAKE_SOURCE_DIR}/vcl/*.cpp ${CMAKE_SOURCE_DIR}/vcl/*.h)
  add_test(NAME source_layout COMMAND ${CLANG_FORMAT} --dry-run --Werror ${formatted_sources})
endif()

# The core is kept clean of the findings of .clang-tidy, checked from the compile database of
# the build, one test a source so that they run in parallel. Once is enough: the build without
# sanitizers checks it. The build's g++ -Wconversion leaves out sign conversions, which clang's
# includes, so those are left out here too. One version on every release, as each version has
# findings of its own.
find_program(CLANG_TIDY clang-tidy-19)
if(CLANG_TIDY AND NOT CMAKE_CROSSCOMPILING AND NOT VCL_SANITIZE)
  set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/vcl/core/*.cpp)
  foreach(source IN LISTS core_sources)
    get_filename_component(name ${source} NAME_WE)
    add_test(NAME clang_tidy_core.${name}
             COMMAND ${CLANG_TIDY} -p ${CMAKE_BINARY_DIR} --quiet --extra-arg=-Wno-sign-conversion
                     ${source})
  endforeach()
endif()
