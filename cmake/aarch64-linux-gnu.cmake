# Cross toolchain: a Linux program for 64-bit ARM (Debian's arm64), built against the arm64
# packages installed beside the build machine's (Qt, zlib and the C library among them) and run
# under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
