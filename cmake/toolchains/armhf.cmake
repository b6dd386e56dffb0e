# Cross-builds for armhf with arm-linux-gnueabihf-g++; the tests run under qemu-arm.
set(triple arm-linux-gnueabihf)
set(qemu arm)
set(debarch armhf)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
