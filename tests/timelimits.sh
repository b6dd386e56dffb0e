# shellcheck shell=sh disable=SC2034
# Every time limit of the suite, in seconds: the limits catch hangs, never slowness. Under an
# emulator, which runs everything tens of times slower, each one is limit_emulated times as
# long. ctest takes them from here through tests/CMakeLists.txt, the tests' harness from the
# timelimits.h that it makes of them, and a shell script by sourcing this file.
limit_emulated=5
limit_quiet=10   # a run that has gone this long without output or input taken
limit_brief=5    # the same for a run that must stop at once, as after its output failed
limit_run=60     # a run in all, and a test's own wait for a state it looks for
limit_test=120   # one test under ctest, and its binary's listing of its tests
limit_stress=900 # one test of the seeded random-input stress runs

# scaled SECONDS: the limit as it holds here, longer when CONSOLEPROGRAMS_EMULATOR names the
# emulator that runs the programs.
scaled() {
  if [ -n "${CONSOLEPROGRAMS_EMULATOR-}" ]; then echo $(($1 * limit_emulated)); else echo "$1"; fi
}
