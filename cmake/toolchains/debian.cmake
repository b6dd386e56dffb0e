# What every cross build with one of Debian's cross compilers shares; the file of an
# architecture sets `triple` (the compiler's prefix), `debarch` (dpkg's name for the
# architecture), CMAKE_SYSTEM_PROCESSOR and, for a machine this one cannot run, `qemu` (the
# architecture's name for qemu-user), then includes this one. With `qemu` the test programs
# and the programs they start run under qemu-user with the target's libraries from
# /usr/<triple>, so the build runs its suite on a machine without binfmt_misc; without it
# they run natively.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(DEFINED qemu)
  find_program(emulator qemu-${qemu} REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} -L /usr/${triple})
endif()
# The package names the architecture as dpkg does.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debarch})
