# Cross-builds for arm64 with aarch64-linux-gnu-g++; the tests run under qemu-aarch64.
set(triple aarch64-linux-gnu)
set(qemu aarch64)
set(debarch arm64)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
