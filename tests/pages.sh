#!/bin/sh
# Checks the manual pages as a reader meets them: no line wider than 80 columns as man(1)
# and mandoc render them, no line over 80 characters in the sources, every page named in
# SEE ALSO at hand, and the introduction consoleprograms(7) and the programs' pages
# pointing to one another.
#
# usage: pages.sh SRCDIR
#
# A renderer that is not installed is left out with a note, except under CI, where it is
# an error.

[ $# -eq 1 ] || { echo "usage: $0 SRCDIR" >&2; exit 2; }
srcdir=$1
export LC_ALL=C
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
status=0
fail() { echo "$*"; status=1; }

# The pages of other packages that SEE ALSO may name, as "name section".
outside='awk 1
bc 1
dc 1
factor 1
grep 1
man 1
rlwrap 1
sort 1
wc 1
primes 6'

pages=$(ls "$srcdir"/man/*.[1-9])

# Writes PAGE as RENDERER shows it on a terminal of 80 columns, as plain text.
render() {
  case $2 in
  man) MANWIDTH=80 MANPAGER=cat PAGER=cat LC_ALL=C.UTF-8 man -l "$1" ;;
  mandoc) LC_ALL=C.UTF-8 mandoc -T utf8 -O width=80 "$1" | LC_ALL=C.UTF-8 col -bx ;;
  esac
}

for r in man mandoc; do
  if ! command -v "$r" >/dev/null 2>&1; then
    if [ -n "${CI-}" ]; then fail "$r is not installed: the pages cannot be rendered"
    else echo "note: $r is not installed, so the widths it renders are not checked"; fi
    continue
  fi
  for page in $pages; do
    render "$page" "$r" >"$tmp/out" || fail "$r cannot render $page"
    LC_ALL=C.UTF-8 grep -n '^.\{81,\}' "$tmp/out" >"$tmp/wide" &&
      fail "$page: lines wider than 80 columns as $r renders it:" "$(cat "$tmp/wide")"
  done
done

# Every line of the sources, text, macro and display alike, where a reader of the source
# meets them; counted in characters, so that a line of Cyrillic text is not counted twice.
for page in $pages; do
  LC_ALL=C.UTF-8 grep -n '^.\{81,\}' "$page" |
    sed "s|^\([0-9]*\):.*|$page:\1: source line over 80 characters|" >"$tmp/long"
  [ -s "$tmp/long" ] && fail "$(cat "$tmp/long")"
done

# Every .Xr names a page of this project or one listed above.
for page in $pages; do
  sed -n 's/^\.Xr \([^ ]*\) \([0-9]\).*/\1 \2/p' "$page" | while read -r name sec; do
    [ -f "$srcdir/man/$name.$sec" ] && continue
    printf '%s\n' "$outside" | grep -qx "$name $sec" && continue
    echo "$page: SEE ALSO names $name($sec), which is neither a page here nor a known one"
  done >"$tmp/xr"
  [ -s "$tmp/xr" ] && fail "$(cat "$tmp/xr")"
done

# The introduction lists each program of cmake/programs.txt with the words of its page's
# NAME line, and each program's page points back to it.
intro=$srcdir/man/consoleprograms.7
[ -f "$intro" ] || fail "man/consoleprograms.7 is missing"
while read -r dir; do
  p=${dir##*/}
  page=$(ls "$srcdir"/man/"$p".[1-9] 2>/dev/null) || { fail "$p has no page"; continue; }
  grep -qx "\.It Xr $p ${page##*.}" "$intro" || fail "consoleprograms(7) does not list $p"
  nd=$(sed -n 's/^\.Nd //p' "$page")
  listed=$(sed -n "/^\.It Xr $p ${page##*.}\$/{n;p;}" "$intro")
  [ "$listed" = "$nd" ] ||
    fail "consoleprograms(7) says of $p \"$listed\", its page \"$nd\""
  grep -qx '\.Xr consoleprograms 7 *,\{0,1\}' "$page" ||
    fail "$page does not name consoleprograms(7) in SEE ALSO"
done <"$srcdir/cmake/programs.txt"

[ "$status" -eq 0 ] && echo "the pages render within 80 columns and name pages that exist"
exit "$status"
