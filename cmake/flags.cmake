# Compiler flags, each set stated once. The warnings travel with the targets that link
# `warnings`, so a plain configure without a preset builds with them too; the presets only
# switch on the build modes below and, with CMAKE_COMPILE_WARNING_AS_ERROR, -Werror.
# CMAKE_CXX_FLAGS stays the user's own (CXXFLAGS).

# On 32-bit machines too, standard output may be a file past 2 GiB (primes writes 5 GB from
# 10^10): 64-bit file offsets, which 64-bit machines have anyway.
add_compile_definitions(_FILE_OFFSET_BITS=64)

add_library(warnings INTERFACE)
target_compile_options(warnings INTERFACE -Wall -Wextra -Wpedantic -Wformat=2 -Wshadow)

# The sanitizers, named as -fsanitize= names them: address and undefined together, or thread
# (which cannot share a build with address); empty for none.
set(CONSOLEPROGRAMS_SANITIZE "" CACHE STRING
    "Sanitizers to build everything under: address,undefined or thread, or empty for none")
set_property(CACHE CONSOLEPROGRAMS_SANITIZE PROPERTY STRINGS "" "address,undefined" "thread")
option(CONSOLEPROGRAMS_HARDEN "Build with Debian's hardening flags, as its packages are" OFF)

# Every target of the build gets these, tests included: a sanitizer wants the whole program
# instrumented, and a hardened package has no unhardened part.
if(CONSOLEPROGRAMS_SANITIZE MATCHES "^(address,undefined|thread)$")
  set(sanitize -fsanitize=${CONSOLEPROGRAMS_SANITIZE} -fno-sanitize-recover=all
               -fno-omit-frame-pointer)
  add_compile_options(${sanitize} -g)
  add_link_options(${sanitize})
elseif(CONSOLEPROGRAMS_SANITIZE)  # empty, or OFF as a cache from before says, is none
  message(FATAL_ERROR "CONSOLEPROGRAMS_SANITIZE is \"${CONSOLEPROGRAMS_SANITIZE}\": name "
                      "address,undefined or thread, or leave it empty for no sanitizer")
endif()
if(CONSOLEPROGRAMS_HARDEN)
  add_compile_options(-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                      -Werror=format-security)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# x87, the floating-point unit of i386 without SSE, keeps results in 80-bit registers, where
# every other machine rounds each one to its type. -mpc64 sets it to round every result to
# double's 53 bits, as payroll and powcalc need; their code stores what must be rounded
# further. A compile check rather than the processor's name, so that a native i386 configure
# gets it too, and a build told to use SSE does not. The check is quiet, as on every other
# machine its "Failed" is the expected answer; a build that needs the flag says so.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#include <cfloat>
#if FLT_EVAL_METHOD != 2 || !defined(__i386__)
#error no x87
#endif
int main() {}
]] CONSOLEPROGRAMS_X87)
unset(CMAKE_REQUIRED_QUIET)
if(CONSOLEPROGRAMS_X87)
  message(STATUS "x87 keeps excess precision: building with -mpc64")
  add_compile_options(-mpc64)
  add_link_options(-mpc64)
endif()
