# Cross-builds for armel with arm-linux-gnueabi-g++; the tests run under qemu-arm.
set(triple arm-linux-gnueabi)
set(qemu arm)
set(debarch armel)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
