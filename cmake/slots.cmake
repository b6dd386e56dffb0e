# How many tests ctest may run at once on this machine: one a core, as far as memory allows.
# The test presets take the count from the resource file written here, as a preset can name
# a file but not compute a number (their "jobs" is only a ceiling above any machine's
# count), and every test asks for one slot of it (CONSOLEPROGRAMS_TEST_SLOT). A plain
# ctest -j N ignores the file and runs N at once.

# Memory one test may need at once, in MiB: a test under an emulator or a sanitizer carries
# it in every process it starts.
if(CMAKE_CROSSCOMPILING_EMULATOR OR CONSOLEPROGRAMS_SANITIZE)
  set(slot_mib 1024)
else()
  set(slot_mib 512)
endif()
# nproc counts the CPUs this process may run on (taskset, a container's cpuset), where
# CMake's own count takes every core of the machine.
execute_process(COMMAND nproc OUTPUT_VARIABLE cores OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR NOT cores MATCHES "^[1-9][0-9]*$")
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
endif()
cmake_host_system_information(RESULT free_mib QUERY AVAILABLE_PHYSICAL_MEMORY)
math(EXPR slots "${free_mib} / ${slot_mib}")
if(slots GREATER cores)
  set(slots ${cores})
endif()
if(slots LESS 1)
  set(slots 1)
endif()
file(WRITE ${CMAKE_BINARY_DIR}/slots.json
     "{\"version\": {\"major\": 1, \"minor\": 0},\n"
     " \"local\": [{\"runs\": [{\"id\": \"0\", \"slots\": ${slots}}]}]}\n")
set(CONSOLEPROGRAMS_TEST_SLOT RESOURCE_GROUPS runs:1)
