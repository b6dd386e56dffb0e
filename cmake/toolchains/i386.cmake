# Cross-builds for i386 with i686-linux-gnu-g++; the tests run under qemu-i386.
set(triple i686-linux-gnu)
set(qemu i386)
set(debarch i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
