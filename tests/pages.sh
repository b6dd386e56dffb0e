#!/bin/sh
# Checks the manual pages as a reader meets them: each literal display, through man(1) and
# through mandoc, shows exactly the lines its source holds; no line is wider than 80 columns
# as they render it; no line of the sources is over 80 characters; every page named in SEE
# ALSO is at hand; and the introduction consoleprograms(7) and the programs' pages point to
# one another.
#
# usage: pages.sh SRCDIR
#
# A renderer that is not installed is left out with a note, except under CI, where it is
# an error.

[ $# -eq 1 ] || { echo "usage: $0 SRCDIR" >&2; exit 2; }
. "$(dirname "$0")/init.sh"
srcdir=$1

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

# displays PAGE RENDERING RENDERER: compares each literal display of PAGE with the page as
# RENDERER showed it. The display's lines, their tabs set at every eighth column, must
# follow one another in the rendering under one indent, in the order of the page, bold
# where the source is bold.
displays() {
  awk -v who="$3" '
    # The length in bytes of the character at I of S, taken as UTF-8.
    function charlen(s, i,   n) {
      if (substr(s, i, 1) < "\300") return 1
      for (n = 1; substr(s, i + n, 1) >= "\200" && substr(s, i + n, 1) < "\300"; n++) ;
      return n
    }
    # Sets the tabs of S, in which 001 and 002 take no column, at every eighth column.
    function expand(s,   out, col, i, n, c) {
      out = ""; col = 0
      for (i = 1; i <= length(s); i += n) {
        n = charlen(s, i); c = substr(s, i, n)
        if (c == "\t") { do { out = out " "; col++ } while (col % 8) }
        else { out = out c; if (c != "\001" && c != "\002") col++ }
      }
      return out
    }
    # Bold text between 001 and 002, with the blanks around and between bold words plain
    # and no blank at the end of the line, the one form both sides are compared in.
    function canon(s) {
      gsub(/\002\001/, "", s)
      while (match(s, /\002 +\001/)) s = substr(s, 1, RSTART - 1) substr(s, RSTART + 1, RLENGTH - 2) substr(s, RSTART + RLENGTH)
      while (match(s, / +\002/)) s = substr(s, 1, RSTART - 1) "\002" substr(s, RSTART, RLENGTH - 1) substr(s, RSTART + RLENGTH)
      while (match(s, /\001 +/)) s = substr(s, 1, RSTART - 1) substr(s, RSTART + 1, RLENGTH - 1) "\001" substr(s, RSTART + RLENGTH)
      gsub(/\001\002/, "", s)
      sub(/ +$/, "", s)
      return s
    }
    # A display line of the source as a terminal shows it.
    function source(s,   out, c, bold) {
      out = ""; bold = 0
      while ((c = index(s, "\\")) > 0) {
        out = out substr(s, 1, c - 1)
        s = substr(s, c + 1)
        if (s ~ /^e/) out = out "\\"
        else if (s ~ /^[&]/) ;
        else if (s ~ /^-/) out = out "-"
        else if (s ~ /^fB/) { if (!bold) out = out "\001"; bold = 1; s = substr(s, 2) }
        else if (s ~ /^f[IPR]/) { if (bold) out = out "\002"; bold = 0; s = substr(s, 2) }
        else { printf "%s:%d: escape \\%s not understood\n", FILENAME, FNR, substr(s, 1, 2); bad = 1 }
        s = substr(s, 2)
      }
      if (bold) s = s "\002"
      return canon(expand(out s))
    }
    # A line of the rendering, its struck-over characters turned into bold text and
    # underlined ones into plain text.
    function rendered(s,   out, i, n, c, m, d) {
      out = ""
      for (i = 1; i <= length(s); i += n) {
        n = charlen(s, i); c = substr(s, i, n)
        if (substr(s, i + n, 1) == "\b") {
          m = charlen(s, i + n + 1); d = substr(s, i + n + 1, m)
          n += 1 + m
          if (c == d) { out = out "\001" c "\002"; continue }
          c = d
        }
        out = out c
      }
      return canon(out)
    }
    function show(s) { gsub(/[\001\002]/, "*", s); return s }
    FILENAME == ARGV[1] {
      if (/^\.Bd -literal/) { nd++; len[nd] = 0; at[nd] = FNR; inlit = 1; next }
      if (/^\.Ed/) inlit = 0
      if (!inlit || /^\./) next
      want[nd, ++len[nd]] = source($0)
      next
    }
    { got[++m] = rendered($0) }
    END {
      pos = 1
      for (d = 1; d <= nd; d++) {
        for (k = 1; k <= len[d] && want[d, k] == ""; k++) ;
        found = 0
        for (i = pos + k - 1; i <= m && !found; i++) {
          w = want[d, k]; g = got[i]
          if (length(g) < length(w) || substr(g, length(g) - length(w) + 1) != w) continue
          indent = substr(g, 1, length(g) - length(w))
          if (indent !~ /^ *$/) continue
          if (!first[d]) first[d] = i
          for (j = 1; j <= len[d]; j++) {
            t = i - k + j
            if (t < 1 || t > m) break
            if (want[d, j] == "" ? got[t] != "" : got[t] != indent want[d, j]) break
          }
          if (j > len[d]) { found = 1; pos = i - k + len[d] + 1 }
        }
        if (found) continue
        bad = 1
        printf "%s:%d: %s does not render the display as written; written (bold in *):\n", ARGV[1], at[d], who
        for (j = 1; j <= len[d]; j++) printf "    |%s\n", show(want[d, j])
        if (!first[d]) { print "  and its first line is nowhere in the rendering"; continue }
        print "  rendered:"
        for (t = first[d] - k + 1; t <= first[d] - k + len[d] && t <= m; t++) printf "    |%s\n", show(got[t])
      }
      exit bad
    }
  ' "$1" "$2"
}

findrenderers
for r in $renderers; do
  for page in $pages; do
    render "$page" "$r" "$tmp/rendered" || continue
    displays "$page" "$tmp/rendered" "$r" || status=1
    LC_ALL=C.UTF-8 col -bx <"$tmp/rendered" | LC_ALL=C.UTF-8 grep -n '^.\{81,\}' >"$tmp/wide" &&
      fail "$page: lines wider than 80 columns as $r renders it:" "$(cat "$tmp/wide")"
  done
  echo "the displays and widths of the pages checked as $r renders them"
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
