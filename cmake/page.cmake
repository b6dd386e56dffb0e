# cmake -DIN=page -DOUT=copy -DVERSION=x.y.z -P page.cmake: the installed copy of a manual
# page. The source pages name the project alone in .Os, so that the version is written in
# one place only; the copy adds it to the header and footer that man(1) shows.
file(READ "${IN}" page)
string(REGEX REPLACE "(^|\n)\\.Os consoleprograms\n" "\\1.Os consoleprograms ${VERSION}\n"
                     stamped "${page}")
if(stamped STREQUAL page)
  message(FATAL_ERROR "${IN}: no line `.Os consoleprograms` to put the version in")
endif()
file(WRITE "${OUT}" "${stamped}")
