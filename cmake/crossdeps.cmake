# Read by CPack in a cross build (CPACK_PROJECT_CONFIG_FILE): the package's Depends from
# dpkg-shlibdeps, run on the built programs with the target's libraries. Debian's cross
# toolchains name those libraries' packages libc6:<arch> or libgcc-s1-<arch>-cross, and
# the package wants them as the target machine has them: libc6, libgcc-s1, libstdc++6.
set(arch "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
set(work "${CPACK_CONSOLEPROGRAMS_BINARIES}/../crossdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")
# Debian's cross libstdc++ has a shlibs file without a version and no symbols file, so
# dpkg-shlibdeps alone would ask for any libstdc++6. The programs need no more than the
# library they were linked with: the GCC release its package's version begins with, which
# the native build's symbols ask for too. dpkg-shlibdeps takes debian/shlibs.local before
# the installed shlibs files.
execute_process(COMMAND dpkg-query -W -f=\${Version} libstdc++6-${arch}-cross
                OUTPUT_VARIABLE cxxlib RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed OR NOT cxxlib MATCHES "^([0-9]+)[.]")
  message(FATAL_ERROR "no version of libstdc++6-${arch}-cross: ${said}")
endif()
file(WRITE "${work}/debian/shlibs.local" "libstdc++ 6 libstdc++6 (>= ${CMAKE_MATCH_1})\n")
file(GLOB programs "${CPACK_CONSOLEPROGRAMS_BINARIES}/*")
list(TRANSFORM programs PREPEND "-e")
execute_process(COMMAND dpkg-shlibdeps -O "-l${CPACK_CONSOLEPROGRAMS_TARGET_LIBS}" ${programs}
                WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE deps ERROR_VARIABLE said
                RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
# Its warning that the programs are not yet staged says nothing about the result.
if(failed)
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${said}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" deps "${deps}")
string(REPLACE ":${arch}" "" deps "${deps}")
string(REPLACE "-${arch}-cross" "" deps "${deps}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${deps}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
