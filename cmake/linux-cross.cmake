# A Linux program for another processor, built with Debian's cross compiler for it and run
# under qemu-user. The toolchain file of each processor sets CMAKE_SYSTEM_PROCESSOR and, where
# the target's packages cannot be installed beside the build machine's through multiarch,
# LINUX_CROSS_ROOT_PACKAGES: the list of those the build unpacks into a root of its own; and
# LINUX_CROSS_EMULATOR_OPTIONS, where the emulator needs more than the root.
set(CMAKE_SYSTEM_NAME Linux)
set(triplet ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)

set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_ASM_COMPILER ${triplet}-gcc)
# The target's libraries are found where multiarch installs them, /usr/lib/<triplet>; the
# build machine's, in its own folder of /usr/lib, are never taken for them. Programs are the
# build machine's.
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

if(LINUX_CROSS_ROOT_PACKAGES)
  # Made at the first configuration and again whenever the list changes; the checks of the
  # compiler are given its place.
  if(NOT LINUX_CROSS_ROOT)
    set(LINUX_CROSS_ROOT ${CMAKE_BINARY_DIR}/target_root CACHE PATH
        "The root of the target's packages, unpacked")
  endif()
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LINUX_CROSS_ROOT)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LINUX_CROSS_ROOT_PACKAGES})
  if(${LINUX_CROSS_ROOT_PACKAGES} IS_NEWER_THAN ${LINUX_CROSS_ROOT})
    message(STATUS "Unpacking the ${CMAKE_SYSTEM_PROCESSOR} packages into ${LINUX_CROSS_ROOT}")
    execute_process(
      COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/target_root.sh
              ${CMAKE_SYSTEM_PROCESSOR} ${LINUX_CROSS_ROOT} ${LINUX_CROSS_ROOT_PACKAGES}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
  # The compiler keeps its own C and C++ libraries and headers ahead of the root's.
  set(CMAKE_SYSROOT ${LINUX_CROSS_ROOT})
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${LINUX_CROSS_ROOT})
endif()
set(ENV{PKG_CONFIG_LIBDIR}
    ${CMAKE_SYSROOT}/usr/lib/${triplet}/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig)

# The build runs the target's programs (the form compiler, the pictures' generators) and
# CTest its tests through the emulator, which finds the target's dynamic loader and libraries
# in the root, or else where multiarch installs them.
find_program(QEMU_EXECUTABLE
             NAMES qemu-${CMAKE_SYSTEM_PROCESSOR} qemu-${CMAKE_SYSTEM_PROCESSOR}-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_EXECUTABLE} ${LINUX_CROSS_EMULATOR_OPTIONS})
if(CMAKE_SYSROOT)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L ${CMAKE_SYSROOT})
endif()
unset(triplet)
