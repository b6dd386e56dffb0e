# Cross-builds for s390x with s390x-linux-gnu-g++; the tests run under qemu-s390x.
set(triple s390x-linux-gnu)
set(qemu s390x)
set(debarch s390x)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
