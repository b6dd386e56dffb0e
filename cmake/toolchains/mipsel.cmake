# Cross-builds for mipsel with mipsel-linux-gnu-g++; the tests run under qemu-mipsel.
set(triple mipsel-linux-gnu)
set(qemu mipsel)
set(debarch mipsel)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
