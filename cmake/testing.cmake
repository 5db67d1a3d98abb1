# Unit tests: GoogleTest through CTest on both builds. The Windows tests run under the
# cross-compiling emulator (Wine); each test program is one CTest test there, because starting
# Wine once a test case would cost more than the tests.
enable_testing()

if(CMAKE_CROSSCOMPILING)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# The folder of the committed resources, as the test programs see it (Wine maps / to Z:).
if(CMAKE_CROSSCOMPILING)
  set(RESOURCES_DIR_FOR_TESTS "Z:${CMAKE_SOURCE_DIR}/resources")
else()
  set(RESOURCES_DIR_FOR_TESTS "${CMAKE_SOURCE_DIR}/resources")
endif()

function(add_unit_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock project_options)
  target_compile_definitions(${name} PRIVATE RESOURCES_DIR="${RESOURCES_DIR_FOR_TESTS}")
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()
