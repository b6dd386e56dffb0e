# Sourced by the shell tests, examples.sh and pages.sh: what each needs before its checks.
# It sets the C locale, makes $tmp (removed on exit), starts status at 0, and gives fail,
# render and findrenderers. A test ends with `exit "$status"`.

export LC_ALL=C
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
status=0

# Prints its arguments as one line each and marks the test failed.
fail() {
  printf '%s\n' "$@"
  status=1
}

# render PAGE RENDERER OUT: writes PAGE as RENDERER (man or mandoc) shows it on a terminal of
# 80 columns into OUT, bold and underlined text struck over as a terminal pager takes it;
# `col -bx <OUT` is the plain text. Fails, and says why, when the renderer fails or warns.
render() {
  case $2 in
  man) MAN_KEEP_FORMATTING=1 MANWIDTH=80 MANPAGER=cat PAGER=cat LC_ALL=C.UTF-8 \
    man -l "$1" >"$3" 2>"$tmp/render.err" ;;
  mandoc) LC_ALL=C.UTF-8 mandoc -T utf8 -O width=80 "$1" >"$3" 2>"$tmp/render.err" ;;
  esac && [ ! -s "$tmp/render.err" ] && return 0
  fail "$2 cannot render $1:" "$(cat "$tmp/render.err")"
  return 1
}

# Sets renderers to those of man and mandoc that are installed; one that is not is left out
# with a note, except under CI (CI set), where it fails the test.
findrenderers() {
  renderers=
  for r in man mandoc; do
    if command -v "$r" >/dev/null 2>&1; then
      renderers="$renderers $r"
    elif [ -n "${CI-}" ]; then
      fail "$r is not installed: the pages cannot be checked as it renders them"
    else
      echo "note: $r is not installed, so the pages are not checked as it renders them"
    fi
  done
}
