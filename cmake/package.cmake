# The Debian package: `cpack` in a build directory (the workflow presets package and
# package-<arch>) makes one package with the programs of cmake/programs.txt, their pages,
# the copyright file and the changelog. The settings aim at a package that lintian passes
# without a remark.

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

# Sets out to text broken into lines of at most 78 characters at blanks: the first line
# begins with first, the others with next.
function(consoleprograms_wrap out text first next)
  string(REPLACE " " ";" words "${text}")
  set(wrapped "")
  set(line "${first}")
  set(fresh TRUE)  # nothing but the line's beginning yet
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" width)
    if(fresh)
      string(APPEND line "${word}")
      set(fresh FALSE)
    elseif(width GREATER 78)
      string(APPEND wrapped "${line}\n")
      set(line "${next}${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${wrapped}${line}\n" PARENT_SCOPE)
endfunction()

# The description names the programs of cmake/programs.txt, and says what each does in the
# words of its page's .Nd line (cmake/checklist.cmake reads them).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "nine small console programs for a text terminal")
# CPack turns the empty line into the " ." that separates paragraphs in a Debian
# description; the lines indented further show as they stand.
consoleprograms_wrap(CPACK_PACKAGE_DESCRIPTION
  "Nine small programs for a text terminal. Each answers on standard output, and those \
that take input read what is typed on standard input. guessnum talks in Russian, and \
powcalc gives its results in Russian. The programs:" "" "")
string(APPEND CPACK_PACKAGE_DESCRIPTION "\n")
foreach(prog IN LISTS PROGRAMS)
  string(LENGTH "${prog}" width)
  set(first " ${prog}")
  while(width LESS 12)
    string(APPEND first " ")
    math(EXPR width "${width} + 1")
  endwhile()
  consoleprograms_wrap(entry "${${prog}_SUMMARY}" "${first}" "             ")
  string(APPEND CPACK_PACKAGE_DESCRIPTION "${entry}")
endforeach()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps works out the libraries the programs really link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's package is for the target's architecture, which its toolchain file names
# in CPACK_DEBIAN_PACKAGE_ARCHITECTURE; cmake/crossdeps.cmake finds its libraries.
if(CMAKE_CROSSCOMPILING)
  set(CPACK_CONSOLEPROGRAMS_BINARIES "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  set(CPACK_CONSOLEPROGRAMS_TARGET_LIBS "${CMAKE_FIND_ROOT_PATH}/lib")
  set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_SOURCE_DIR}/cmake/crossdeps.cmake")
endif()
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
