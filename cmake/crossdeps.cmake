# Read by CPack in a cross build (CPACK_PROJECT_CONFIG_FILE): the package's Depends from
# dpkg-shlibdeps, run on the built programs with the target's libraries. Debian's cross
# toolchains name those libraries' packages libc6:<arch> or libgcc-s1-<arch>-cross, and
# the package wants them as the target machine has them: libc6, libgcc-s1.
set(arch "${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
set(work "${CPACK_CONSOLEPROGRAMS_BINARIES}/../crossdeps")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")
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
