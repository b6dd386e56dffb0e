# Cross-builds for ppc64el with powerpc64le-linux-gnu-g++; the tests run under qemu-ppc64le.
set(triple powerpc64le-linux-gnu)
set(qemu ppc64le)
set(debarch ppc64el)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
