# Cross toolchain: a Linux program for IBM Z (Debian's s390x), the big-endian machine among
# Debian's, built and run on the cross toolchain's own C and C++ libraries: Debian 12's
# security updates carry no s390x packages, so its C library cannot be installed beside an
# updated one of the build machine's.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(LINUX_CROSS_RUNTIME /usr/s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
