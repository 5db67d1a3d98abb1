# A Linux program for another processor, built with Debian's cross compiler for it and run
# under qemu-user. The toolchain file of each processor sets CMAKE_SYSTEM_PROCESSOR and, where
# the target's C and C++ libraries are the cross toolchain's own (under /usr/<triplet>) rather
# than multiarch packages installed beside the build machine's, LINUX_CROSS_RUNTIME.
set(CMAKE_SYSTEM_NAME Linux)
set(triplet ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu)

set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_ASM_COMPILER ${triplet}-gcc)
# The target's libraries are found where multiarch installs them, /usr/lib/<triplet>; the
# build machine's, in its own folder of /usr/lib, are never taken for them.
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triplet}/pkgconfig:/usr/share/pkgconfig)

# The build runs the target's programs (the form compiler, the pictures' generators) and
# CTest its tests through the emulator, which finds the target's dynamic loader and libraries
# under the runtime's folder, or else where multiarch puts them.
find_program(QEMU_EXECUTABLE NAMES qemu-${CMAKE_SYSTEM_PROCESSOR}-static qemu-${CMAKE_SYSTEM_PROCESSOR}
             REQUIRED)
if(LINUX_CROSS_RUNTIME)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_EXECUTABLE} -L ${LINUX_CROSS_RUNTIME})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_EXECUTABLE})
endif()
unset(triplet)
