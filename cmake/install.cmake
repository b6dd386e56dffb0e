# Installation: each program with its page, the tools into bin/ with their pages in section
# 1, and a program whose page is in section 6 (the game guessnum) into games/, as Debian
# policy keeps games apart from the tools. The pages are installed gzip-compressed, the
# form man(1) reads and Debian packages ship.

set(CONSOLEPROGRAMS_INSTALL_GAMESDIR "games"
    CACHE PATH "Directory for the game guessnum, relative to the prefix")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# -n leaves name and time stamp out of the gzip header, so that the same page always
# compresses to the same bytes; -9 is the compression Debian asks for.
find_program(GZIP_EXECUTABLE gzip)

# Installs file SRC, made in the build, into DEST, compressed when gzip is at hand, and sets
# INSTALLED to the file installed. Like the programs, a file is installed when it was built:
# after building one program, cmake --install installs that program and its page.
function(consoleprograms_install_compressed src dest)
  if(NOT GZIP_EXECUTABLE)
    set(INSTALLED "${src}" PARENT_SCOPE)
    install(FILES "${src}" DESTINATION "${dest}" OPTIONAL)
    return()
  endif()
  get_filename_component(name "${src}" NAME)
  set(dir "${CMAKE_BINARY_DIR}/compressed/${dest}")
  set(out "${dir}/${name}.gz")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${src}" "${dir}/${name}"
    COMMAND "${GZIP_EXECUTABLE}" -9nf "${dir}/${name}"
    DEPENDS "${src}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY CONSOLEPROGRAMS_DOCS "${out}")
  set(INSTALLED "${out}" PARENT_SCOPE)
  install(FILES "${out}" DESTINATION "${dest}" OPTIONAL)
endfunction()

# Installs page PAGE of the source tree into section SECTION, with the project's version in
# its header and footer. A third argument names the program it belongs to, which then
# makes the page whenever it is built.
function(consoleprograms_install_page page section)
  get_filename_component(name "${page}" NAME)
  set(out "${CMAKE_BINARY_DIR}/man/${name}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -DIN=${page} -DOUT=${out} -DVERSION=${PROJECT_VERSION}
            -P "${CMAKE_SOURCE_DIR}/cmake/page.cmake"
    DEPENDS "${page}" "${CMAKE_SOURCE_DIR}/cmake/page.cmake"
    COMMENT "Putting the version into ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY CONSOLEPROGRAMS_DOCS "${out}")
  consoleprograms_install_compressed("${out}" "${CMAKE_INSTALL_MANDIR}/man${section}")
  if(ARGC GREATER 2)
    add_custom_target(${ARGV2}_page DEPENDS "${INSTALLED}")
    add_dependencies(${ARGV2} ${ARGV2}_page)
  endif()
endfunction()

# Installs program TARGET into DEST. A stripped install (cmake --install --strip, and
# CPack's stripped package) also drops the compiler's .comment and .note sections, as
# Debian's dh_strip does, since they serve nobody at run time.
function(consoleprograms_install_program target dest)
  install(TARGETS ${target} RUNTIME DESTINATION "${dest}" OPTIONAL)
  if(CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP AND
         EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dest}/${target}\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dest}/${target}\"
                        COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endif()
endfunction()

# cmake/pieces.cmake has found each program's page.
foreach(prog IN LISTS PROGRAMS)
  if(${prog}_SECTION EQUAL 6)
    consoleprograms_install_program(${prog} "${CONSOLEPROGRAMS_INSTALL_GAMESDIR}")
  else()
    consoleprograms_install_program(${prog} "${CMAKE_INSTALL_BINDIR}")
  endif()
  consoleprograms_install_page("${CMAKE_SOURCE_DIR}/${${prog}_PAGE}" ${${prog}_SECTION} ${prog})
endforeach()

# The introduction to the nine.
consoleprograms_install_page("${CMAKE_SOURCE_DIR}/man/consoleprograms.7" 7)

install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The package's version has no Debian revision, so Debian names its log changelog.gz. The
# log is made from packaging/changelog.in by cmake/package.cmake.
consoleprograms_install_compressed("${CMAKE_BINARY_DIR}/changelog" "${CMAKE_INSTALL_DOCDIR}")

# The pages and the log are made with everything else, so that installing needs no step of
# its own.
get_property(consoleprograms_docs GLOBAL PROPERTY CONSOLEPROGRAMS_DOCS)
add_custom_target(docs ALL DEPENDS ${consoleprograms_docs})
