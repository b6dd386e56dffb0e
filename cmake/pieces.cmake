# What every program of cmake/programs.txt needs besides its sources and its CMakeLists.txt,
# checked at once: a program that lacks anything stops the configure with one message
# that names every piece missing, of every program. The rest is derived from the list
# itself: the install rules, the package, the tests' paths, the clang-tidy header filter
# of .ci/run, and the scripts.
#
# A program that reads no input (accmachine) has no first prompt and no input to cut in
# pieces; its CMakeLists.txt says so with the target property CONSOLEPROGRAMS_READS_NOTHING.
#
# Sets <prog>_PAGE, <prog>_SECTION and <prog>_SUMMARY (see cmake/pageinfo.cmake) for each
# program.

include(${CMAKE_CURRENT_LIST_DIR}/pageinfo.cmake)

set(consoleprograms_sources
    tests/prompts.h tests/full_test.cpp tests/chunks_test.cpp tests/stress_test.cpp
    packaging/changelog.in)
foreach(file IN LISTS consoleprograms_sources)
  file(READ "${CMAKE_SOURCE_DIR}/${file}" text)
  string(MAKE_C_IDENTIFIER "${file}" var)
  set(consoleprograms_${var} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${file}")
endforeach()

# Appends to the variable lacks a line for a missing piece.
macro(consoleprograms_lacks text)
  string(APPEND lacks "\n    - ${text}")
endmacro()

# Appends the line what to lacks unless the file holds the text.
macro(consoleprograms_needs file text what)
  string(MAKE_C_IDENTIFIER "${file}" var)
  string(FIND "${consoleprograms_${var}}" "${text}" at)
  if(at EQUAL -1)
    consoleprograms_lacks("${what}")
  endif()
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
  if(NOT EXISTS "${CMAKE_SOURCE_DIR}/tests/${prog}_test.cpp")
    consoleprograms_lacks("its transcripts: tests/${prog}_test.cpp")
  endif()
  get_target_property(quiet ${prog} CONSOLEPROGRAMS_READS_NOTHING)
  if(NOT quiet)
    consoleprograms_needs(tests/prompts.h "{\"${prog}\","
                          "its first prompt in tests/prompts.h (a program that reads no input \
sets the target property CONSOLEPROGRAMS_READS_NOTHING instead, as accmachine does)")
    consoleprograms_needs(tests/chunks_test.cpp "\"${prog}\""
                          "rows of input in pieces in tests/chunks_test.cpp")
  endif()
  consoleprograms_needs(tests/full_test.cpp "\"${prog}\""
                        "rows of a failed standard output in tests/full_test.cpp")
  consoleprograms_needs(tests/stress_test.cpp "progpath(\"${prog}\")"
                        "a stress run in tests/stress_test.cpp")
  file(GLOB seeds "${CMAKE_SOURCE_DIR}/fuzz/corpus/${prog}/*")
  if(NOT seeds)
    consoleprograms_lacks("fuzz seeds: files in fuzz/corpus/${prog}/")
  endif()
  if(NOT EXISTS "${CMAKE_SOURCE_DIR}/fuzz/dict/${prog}.dict")
    consoleprograms_lacks("a fuzz dictionary: fuzz/dict/${prog}.dict")
  endif()
  if(NOT consoleprograms_packaging_changelog_in MATCHES "(^|[^a-z_])${prog}([^a-z_]|$)")
    consoleprograms_lacks("an entry that names it in packaging/changelog.in")
  endif()
  if(lacks)
    string(APPEND consoleprograms_missing "\n  ${prog} lacks:${lacks}")
  endif()
endforeach()
if(consoleprograms_missing)
  message(FATAL_ERROR "Programs of cmake/programs.txt are not complete:${consoleprograms_missing}\n")
endif()
