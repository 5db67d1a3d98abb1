# Cross toolchain: a Linux program for IBM Z (Debian's s390x), the big-endian machine among
# Debian's, built against s390x packages that the build unpacks into a root of its own and run
# under qemu-user on them.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(LINUX_CROSS_ROOT_PACKAGES ${CMAKE_CURRENT_LIST_DIR}/../scripts/packages/root-s390x.txt)
# qemu-user does not hand an s390x program the file of the X server's shared memory (the
# connection closes: xcb's "fd passing failed"), so Qt sends its pictures over the connection
# instead, as it does to a remote display.
set(LINUX_CROSS_EMULATOR_OPTIONS -E QT_XCB_NO_MITSHM=1)
# Nor does a Wayland compositor ever see a window of such a program there, so the Wayland test
# is left out.
set(LINUX_CROSS_WITHOUT_WAYLAND ON)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
