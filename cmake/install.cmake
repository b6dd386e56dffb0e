# Installation: the eight tools into bin/ with their pages in section 1, the game into
# games/ with its page in section 6, as Debian policy keeps games apart from the tools.
# The pages are installed gzip-compressed, the form man(1) reads and Debian packages ship.

set(CONSOLEPROGRAMS_INSTALL_GAMESDIR "games"
    CACHE PATH "Directory for the game guessnum, relative to the prefix")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# -n leaves name and time stamp out of the gzip header, so that the same page always
# compresses to the same bytes; -9 is the compression Debian asks for.
find_program(GZIP_EXECUTABLE gzip)

# Installs source file SRC into DEST, compressed when gzip is at hand.
function(consoleprograms_install_compressed src dest)
  get_filename_component(name "${src}" NAME)
  if(NOT GZIP_EXECUTABLE)
    install(FILES "${src}" DESTINATION "${dest}")
    return()
  endif()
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
  set_property(GLOBAL APPEND PROPERTY CONSOLEPROGRAMS_COMPRESSED "${out}")
  install(FILES "${out}" DESTINATION "${dest}")
endfunction()

# Installs program TARGET into DEST with its page from man/TARGET.SECTION. A stripped
# install (cmake --install --strip, and CPack's stripped package) also drops the compiler's
# .comment and .note sections, as Debian's dh_strip does, since they serve nobody at run time.
function(consoleprograms_install_program target dest section)
  # A program whose directory is not there yet is skipped, page and all.
  if(NOT TARGET ${target})
    return()
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION "${dest}")
  if(CMAKE_STRIP)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                                --remove-section=.note
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dest}/${target}\"
                        COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endif()
  consoleprograms_install_compressed("${CMAKE_SOURCE_DIR}/man/${target}.${section}"
                                     "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()

foreach(tool massives accmachine payroll powcalc tobase primes evenodd countei)
  consoleprograms_install_program(${tool} "${CMAKE_INSTALL_BINDIR}" 1)
endforeach()
consoleprograms_install_program(guessnum "${CONSOLEPROGRAMS_INSTALL_GAMESDIR}" 6)

install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The package's version has no Debian revision, so Debian names its log changelog.gz.
consoleprograms_install_compressed("${CMAKE_SOURCE_DIR}/packaging/changelog"
                                   "${CMAKE_INSTALL_DOCDIR}")

# The compressed files are built with everything else, so that installing needs no step
# of its own.
get_property(consoleprograms_compressed GLOBAL PROPERTY CONSOLEPROGRAMS_COMPRESSED)
if(consoleprograms_compressed)
  add_custom_target(compressed_docs ALL DEPENDS ${consoleprograms_compressed})
endif()
