# Run by CPack after it has staged the package's files (CPACK_PRE_BUILD_SCRIPTS): gives every
# staged file and directory the date of the last commit, so that the archive does not
# carry the time of the build.
if(NOT CPACK_CONSOLEPROGRAMS_EPOCH)
  return()
endif()
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_CONSOLEPROGRAMS_EPOCH}")
execute_process(COMMAND find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -exec touch -h
                        -d "@${CPACK_CONSOLEPROGRAMS_EPOCH}" {} +
                COMMAND_ERROR_IS_FATAL ANY)
