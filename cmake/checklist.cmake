# The files every program of cmake/programs.txt needs besides its sources and its
# CMakeLists.txt, checked at once: a program that lacks any stops the configure with one
# message that names every file missing, of every program. A build of the programs alone
# needs the page and the changelog entry; the transcripts and the fuzz seeds and dictionary
# are needed, and checked, only where the tests are built (BUILD_TESTING). The rest is
# derived from the list itself: the install rules, the package, the tests' paths, the
# clang-tidy header filter of .ci/run, and the scripts. That the tables the tests share have
# rows for each program, the tests check themselves against the list (tests/coverage.h).
#
# A program that reads no input (accmachine) has no first prompt and no input to feed in
# chunks; its CMakeLists.txt says so with the target property CONSOLEPROGRAMS_READS_NOTHING.
#
# Sets <prog>_PAGE, <prog>_SECTION and <prog>_SUMMARY (see cmake/pageinfo.cmake) for each
# program.

include(${CMAKE_CURRENT_LIST_DIR}/pageinfo.cmake)

file(READ "${CMAKE_SOURCE_DIR}/packaging/changelog.in" consoleprograms_changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                       "${CMAKE_SOURCE_DIR}/packaging/changelog.in")

# Appends to the variable lacks a line for a missing piece.
macro(consoleprograms_lacks text)
  string(APPEND lacks "\n    - ${text}")
endmacro()

set(consoleprograms_missing "")
foreach(prog IN LISTS PROGRAMS)
  set(lacks "")
  consoleprograms_page("${CMAKE_SOURCE_DIR}" ${prog} ${prog}_PAGE ${prog}_SECTION
                       ${prog}_SUMMARY)
  if(NOT ${prog}_PAGE)
    consoleprograms_lacks("a manual page: man/${prog}.1, or man/${prog}.6 for a game")
  else()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                           "${CMAKE_SOURCE_DIR}/${${prog}_PAGE}")
    if(NOT ${prog}_SUMMARY)
      consoleprograms_lacks("a summary line (.Nd) in ${${prog}_PAGE}")
    endif()
  endif()
  if(NOT consoleprograms_changelog MATCHES "(^|[^a-z_])${prog}([^a-z_]|$)")
    consoleprograms_lacks("an entry that names it in packaging/changelog.in")
  endif()
  if(BUILD_TESTING)
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/tests/${prog}_test.cpp")
      consoleprograms_lacks("its transcripts: tests/${prog}_test.cpp")
    endif()
    file(GLOB seeds CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/fuzz/corpus/${prog}/*")
    if(NOT seeds)
      consoleprograms_lacks("fuzz seeds: files in fuzz/corpus/${prog}/")
    endif()
    if(NOT EXISTS "${CMAKE_SOURCE_DIR}/fuzz/dict/${prog}.dict")
      consoleprograms_lacks("a fuzz dictionary: fuzz/dict/${prog}.dict")
    endif()
  endif()
  if(lacks)
    string(APPEND consoleprograms_missing "\n  ${prog} lacks:${lacks}")
  endif()
endforeach()
if(consoleprograms_missing)
  message(FATAL_ERROR "Programs of cmake/programs.txt are not complete:${consoleprograms_missing}\n")
endif()
