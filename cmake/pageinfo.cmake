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

# consoleprograms_number(<n> <word> <Word>): sets <word> to the English word for the count n
# of programs, and <Word> to it with a capital; past twelve both are the digits.
function(consoleprograms_number n word_var Word_var)
  set(words one two three four five six seven eight nine ten eleven twelve)
  set(word ${n})
  if(n GREATER_EQUAL 1 AND n LESS_EQUAL 12)
    math(EXPR at "${n} - 1")
    list(GET words ${at} word)
  endif()
  string(SUBSTRING "${word}" 0 1 initial)
  string(SUBSTRING "${word}" 1 -1 rest)
  string(TOUPPER "${initial}" initial)
  set(${word_var} "${word}" PARENT_SCOPE)
  set(${Word_var} "${initial}${rest}" PARENT_SCOPE)
endfunction()
