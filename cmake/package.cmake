# The Debian package: `cpack -G DEB` in a build directory makes one package with the nine
# programs, their pages, the copyright file and the changelog. The settings aim at a
# package that lintian passes without a remark.

set(CONSOLEPROGRAMS_MAINTAINER
    "maintainers <maintainers@users.noreply.c-seed-c65310cb.example>"
    CACHE STRING "Maintainer field of the Debian package: name <address>")

# Every date in the package is the time of the last commit, the SOURCE_DATE_EPOCH convention,
# so that two builds of one commit give the same bytes; a SOURCE_DATE_EPOCH already set, as
# a distribution's build sets it, wins. A source tree without git history has no such
# date, and its package carries the time of the build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND epoch)
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
  # A new commit moves the date: configure again when the history changes.
  execute_process(COMMAND git rev-parse --absolute-git-dir
                  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                  OUTPUT_VARIABLE gitdir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(gitdir AND EXISTS "${gitdir}/logs/HEAD")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${gitdir}/logs/HEAD")
  endif()
endif()
set(CONSOLEPROGRAMS_EPOCH "$ENV{SOURCE_DATE_EPOCH}")

# The changelog's newest entry takes the project's version, and the last commit's date
# (string(TIMESTAMP) reads SOURCE_DATE_EPOCH), from here; older entries keep their own.
string(TIMESTAMP CONSOLEPROGRAMS_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file("${CMAKE_SOURCE_DIR}/packaging/changelog.in" "${CMAKE_BINARY_DIR}/changelog"
               @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${CONSOLEPROGRAMS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nine small interactive console programs")
# CPack turns the empty line into the " ." that separates paragraphs in a Debian
# description.
set(CPACK_PACKAGE_DESCRIPTION
    "Nine small programs that talk with the user on a text terminal, each reading\n"
    "what is typed on standard input and answering on standard output:\n"
    "\n"
    " massives    array workbench: size, fill and list an integer array with the\n"
    "             addresses of its elements, and run thirty queries over it\n"
    " accmachine  runs a built-in program on a one-accumulator machine and\n"
    "             traces every step\n"
    " guessnum    guesses the number from 0 to 100 that the user has in mind\n"
    "             (in Russian)\n"
    " payroll     gross pay with overtime, tax and net pay from hours and a tariff\n"
    " powcalc     raises real numbers to whole powers\n"
    " tobase      prints whole numbers in a base from 2 to 10\n"
    " primes      lists the primes from a number down to 2\n"
    " evenodd     counts, sums and means of the even and the odd numbers typed\n"
    " countei     counts the letter pair ei in typed text\n")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps works out the libraries the programs really link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# The overrides say why lintian's spelling remarks about the programs' fixed texts stand.
set(CPACK_CONSOLEPROGRAMS_LINTIAN_OVERRIDES "${CMAKE_SOURCE_DIR}/packaging/lintian-overrides")
set(CPACK_INSTALL_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/lintian-overrides.cmake")
# CPack stages the files with the times of the build; cmake/reproducible.cmake dates them
# all to the last commit before they are archived.
set(CPACK_CONSOLEPROGRAMS_EPOCH "${CONSOLEPROGRAMS_EPOCH}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/reproducible.cmake")

include(CPack)
