# Cross-builds for mips64el with mips64el-linux-gnuabi64-g++; the tests run under qemu-mips64el.
set(triple mips64el-linux-gnuabi64)
set(qemu mips64el)
set(debarch mips64el)
set(CMAKE_SYSTEM_PROCESSOR mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
