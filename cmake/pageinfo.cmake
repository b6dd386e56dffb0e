# What the README and the package description need to know of the programs.

# consoleprograms_page(<root> <prog> <page> <section> <summary>): sets <page> to the manual
# page of program <prog> in the source tree <root> (man/<prog>.1, or man/<prog>.6 for a
# game), <section> to its section and <summary> to the text of its .Nd line: the one line
# that says what the program does, which the README's table and the package description
# repeat word for word. Each is empty when it is missing.
function(consoleprograms_page root prog page_var section_var summary_var)
  set(page "")
  set(section "")
  set(summary "")
  foreach(s 1 6)
    if(NOT page AND EXISTS "${root}/man/${prog}.${s}")
      set(page "man/${prog}.${s}")
      set(section ${s})
      file(STRINGS "${root}/${page}" nd REGEX "^\\.Nd " LIMIT_COUNT 1 ENCODING UTF-8)
      string(REGEX REPLACE "^\\.Nd +" "" summary "${nd}")
    endif()
  endforeach()
  set(${page_var} "${page}" PARENT_SCOPE)
  set(${section_var} "${section}" PARENT_SCOPE)
  set(${summary_var} "${summary}" PARENT_SCOPE)
endfunction()
