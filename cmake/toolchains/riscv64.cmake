# Cross-builds for riscv64 with riscv64-linux-gnu-g++; the tests run under qemu-riscv64.
set(triple riscv64-linux-gnu)
set(qemu riscv64)
set(debarch riscv64)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
