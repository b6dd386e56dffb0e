# What every cross build with one of Debian's cross compilers shares; the file of an
# architecture sets `triple` (the compiler's prefix), `qemu` (the architecture's name for
# qemu-user) and CMAKE_SYSTEM_PROCESSOR, then includes this one. The test programs and the
# programs they start run under qemu-user with the target's libraries from /usr/<triple>,
# so the build runs its suite on a machine without binfmt_misc.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(emulator qemu-${qemu} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator} -L /usr/${triple})
# The package names the architecture as dpkg does.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debarch})
