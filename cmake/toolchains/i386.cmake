# Builds for i386 with i686-linux-gnu-g++. An amd64 kernel runs i386 programs itself once
# libc6:i386 and libstdc++6:i386 are installed (Debian multiarch), so the tests run natively,
# with no emulator.
set(triple i686-linux-gnu)
set(debarch i386)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
