# Sourced by the shell tests, examples.sh and pages.sh: what each needs before its checks.
# It sets the C locale, makes $tmp (removed on exit), starts status at 0, and gives fail.
# A test ends with `exit "$status"`.

export LC_ALL=C
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
status=0

# Prints its arguments as one line each and marks the test failed.
fail() {
  printf '%s\n' "$@"
  status=1
}
