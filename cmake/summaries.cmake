# cmake -DROOT=<source tree> [-DDESCRIPTION=<file>] -P summaries.cmake: checks that the
# README says of each program what its page's .Nd line says, and where its page is. The
# README's opening begins with the number of programs, nine; its program table has one
# row per program, in the order of cmake/programs.txt, with the .Nd text word for word;
# the layout table has a row per program that names its page. With DESCRIPTION, a
# file that holds the Debian package's description (dpkg-deb -f <deb> Description), that
# description must give each program with its .Nd text too. Every mismatch is reported, then the script fails.
include(${CMAKE_CURRENT_LIST_DIR}/pageinfo.cmake)

file(STRINGS "${ROOT}/cmake/programs.txt" dirs)
# The README's lines as a list. Its semicolons would split lines, and its square brackets
# would join them, so they become commas and parentheses first: no table row checked
# here holds one.
file(READ "${ROOT}/README.md" readme)
string(REPLACE ";" "," readme "${readme}")
string(REPLACE "[" "(" readme "${readme}")
string(REPLACE "]" ")" readme "${readme}")
string(REPLACE "\n" ";" readme "${readme}")
if(DESCRIPTION)
  file(READ "${DESCRIPTION}" description)
  # The description as one line of words: its line breaks and indents are layout.
  string(REGEX REPLACE "[ \n]+" " " description " ${description} ")
endif()

# The rows of the README's program table, the one that follows the header below.
set(rows "")
set(intable FALSE)
foreach(line IN LISTS readme)
  if(line STREQUAL "| Program | What it does |")
    set(intable TRUE)
  elseif(intable AND line MATCHES "^\\|")
    if(NOT line STREQUAL "|---|---|")
      list(APPEND rows "${line}")
    endif()
  elseif(intable)
    break()
  endif()
endforeach()

set(faults "")
set(wanted "")
foreach(dir IN LISTS dirs)
  cmake_path(GET dir FILENAME prog)
  consoleprograms_page("${ROOT}" ${prog} page section summary)
  if(NOT summary)
    string(APPEND faults "\n  ${prog}: no page with a .Nd line")
    continue()
  endif()
  list(APPEND wanted "| `${prog}` | ${summary} |")
  set(named FALSE)
  foreach(line IN LISTS readme)
    if(line MATCHES "^\\| `${prog}` \\|" AND line MATCHES "`${page}`")
      set(named TRUE)
    endif()
  endforeach()
  if(NOT named)
    string(APPEND faults "\n  README.md: no row of the layout table names ${prog} and `${page}`")
  endif()
  if(DESCRIPTION)
    string(FIND "${description}" " ${prog} ${summary} " at)
    if(at EQUAL -1)
      string(APPEND faults "\n  package description: no \"${prog} ${summary}\"")
    endif()
  endif()
endforeach()

foreach(line IN LISTS readme)
  if(line AND NOT line MATCHES "^#")
    if(NOT line MATCHES "^Nine small programs ")
      string(APPEND faults "\n  README.md: the opening does not begin with the number of "
             "programs: Nine small programs ...")
    endif()
    break()
  endif()
endforeach()
if(NOT rows STREQUAL wanted)
  string(REPLACE ";" "\n    " want "${wanted}")
  string(REPLACE ";" "\n    " have "${rows}")
  string(APPEND faults "\n  README.md: the program table should read, in this order,\n    "
         "${want}\n  but reads\n    ${have}")
endif()
if(faults)
  message(FATAL_ERROR "The summaries of the programs disagree with their pages:${faults}\n")
endif()
