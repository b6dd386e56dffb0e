# Installation: each program with its page, the tools into bin/ with their pages in section
# 1, and a program whose page is in section 6 (the game guessnum) into games/, as Debian
# policy keeps games apart from the tools. The pages are installed gzip-compressed, the
# form man(1) reads and Debian packages ship.

set(CONSOLEPROGRAMS_INSTALL_GAMESDIR "games"
    CACHE PATH "Directory for the game guessnum, relative to the prefix")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(GZIP_EXECUTABLE gzip)

# Installs FILE, made in the build by target OWNER, into DEST as TYPE (FILE or EXECUTABLE),
# and adds it to the list of what installing puts where; a fifth argument is its name there,
# when FILE is a generator expression. A file is installed when it was
# built, and only then are its directories made: after building one program,
# cmake --install installs that program and its page, and nothing else.
function(consoleprograms_install owner file dest type)
  get_filename_component(name "${file}" NAME)
  if(ARGC GREATER 4)
    set(name "${ARGV4}")
  endif()
  if(IS_ABSOLUTE "${dest}")
    set(to "${dest}")
  else()
    set(to "\${CMAKE_INSTALL_PREFIX}/${dest}")
  endif()
  install(CODE "if(EXISTS \"${file}\")
    file(INSTALL DESTINATION \"${to}\" TYPE ${type} FILES \"${file}\")
  endif()")
  set_property(GLOBAL APPEND PROPERTY CONSOLEPROGRAMS_INSTALLS "${owner} ${dest}/${name}")
endfunction()

# Makes file SRC, made in the build, into one to install into DEST, compressed when gzip
# is at hand, and sets INSTALLED to that file; OWNER is the target that makes SRC.
function(consoleprograms_install_compressed owner src dest)
  if(NOT GZIP_EXECUTABLE)
    set(INSTALLED "${src}" PARENT_SCOPE)
    consoleprograms_install(${owner} "${src}" "${dest}" FILE)
    return()
  endif()
  get_filename_component(name "${src}" NAME)
  set(dir "${CMAKE_BINARY_DIR}/compressed/${dest}")
  set(out "${dir}/${name}.gz")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${CMAKE_COMMAND}" -E copy "${src}" "${dir}/${name}"
    # -n leaves name and time stamp out of the gzip header, so that the same page always
    # compresses to the same bytes; -9 is the compression Debian asks for.
    COMMAND "${GZIP_EXECUTABLE}" -9nf "${dir}/${name}"
    DEPENDS "${src}"
    COMMENT "Compressing ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY CONSOLEPROGRAMS_DOCS "${out}")
  set(INSTALLED "${out}" PARENT_SCOPE)
  consoleprograms_install(${owner} "${out}" "${dest}" FILE)
endfunction()

# Installs page PAGE of the source tree into section SECTION, with the project's version in
# its header and footer. OWNER is the program it belongs to, which then makes the page
# whenever it is built, or docs.
function(consoleprograms_install_page owner page section)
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
  consoleprograms_install_compressed(${owner} "${out}" "${CMAKE_INSTALL_MANDIR}/man${section}")
  if(NOT owner STREQUAL "docs")
    add_custom_target(${owner}_page DEPENDS "${INSTALLED}")
    add_dependencies(${owner} ${owner}_page)
  endif()
endfunction()

# Installs program TARGET into DEST. A stripped install (cmake --install --strip, and
# CPack's stripped package) also drops the compiler's .comment and .note sections, as
# Debian's dh_strip does, since they serve nobody at run time.
function(consoleprograms_install_program target dest)
  consoleprograms_install(${target} "$<TARGET_FILE:${target}>" "${dest}" EXECUTABLE ${target})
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

# cmake/checklist.cmake has found each program's page.
foreach(prog IN LISTS PROGRAMS)
  if(${prog}_SECTION EQUAL 6)
    consoleprograms_install_program(${prog} "${CONSOLEPROGRAMS_INSTALL_GAMESDIR}")
  else()
    consoleprograms_install_program(${prog} "${CMAKE_INSTALL_BINDIR}")
  endif()
  consoleprograms_install_page(${prog} "${CMAKE_SOURCE_DIR}/${${prog}_PAGE}" ${${prog}_SECTION})
endforeach()

# The introduction to the programs, the copyright file and the changelog belong to no one
# program: they are made with all of them (target docs).
consoleprograms_install_page(docs "${CMAKE_SOURCE_DIR}/man/consoleprograms.7" 7)

set(copyright "${CMAKE_BINARY_DIR}/copyright")
add_custom_command(
  OUTPUT "${copyright}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/packaging/copyright" "${copyright}"
  DEPENDS "${CMAKE_SOURCE_DIR}/packaging/copyright"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY CONSOLEPROGRAMS_DOCS "${copyright}")
consoleprograms_install(docs "${copyright}" "${CMAKE_INSTALL_DOCDIR}" FILE)
# The package's version has no Debian revision, so Debian names its log changelog.gz. The
# log is made from packaging/changelog.in by cmake/package.cmake.
consoleprograms_install_compressed(docs "${CMAKE_BINARY_DIR}/changelog" "${CMAKE_INSTALL_DOCDIR}")

# The pages and the log are made with everything else, so that installing needs no step of
# its own.
get_property(consoleprograms_docs GLOBAL PROPERTY CONSOLEPROGRAMS_DOCS)
add_custom_target(docs ALL DEPENDS ${consoleprograms_docs})

# What installing puts where, for the scripts that check an installation or the package:
# installs.txt has a line "<target> <path>" for each file, the path relative to the prefix,
# installed once <target> is built; version holds the project's version.
get_property(consoleprograms_installs GLOBAL PROPERTY CONSOLEPROGRAMS_INSTALLS)
list(JOIN consoleprograms_installs "\n" consoleprograms_installs)
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/installs.txt" CONTENT "${consoleprograms_installs}\n")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/version" CONTENT "${PROJECT_VERSION}\n")
