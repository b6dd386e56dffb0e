#!/bin/sh
# Runs every example session in the manual pages and the README against the built programs
# and compares what they print with what the documents show; checks that each display of
# a page shows, through man(1) and through mandoc, exactly the lines its source holds; and
# checks the README's table of exit statuses against the programs.
#
# usage: examples.sh BINDIR SRCDIR
#
# A session starts at a line "$ command" in a literal display of a page or in a ``` block
# of the README, and its output runs to the next "$" line or to the end of the block; lines
# "> more" right after the command continue it, as the shell's second prompt shows. In a
# page, text in bold (\fB...\fP) is what the user types: it becomes the command's standard
# input, together with its line end when the bold text ends the line, and it is not part of
# the expected output. An empty typed line (an Enter on its own) is the empty line after a
# comment line '.\" Enter'. A "$" at the end of the last output line is the shell's next
# prompt: the output ends there without a line end. A line "..." stands for any text, so
# the parts shown must appear in that order. A line "(2 empty lines)" in a page stands for
# two empty lines, which man(1) would squeeze into one; a display of a page never holds two
# empty lines in a row. Addresses (0x...) differ from run to run and match any address.
#
# The renderers are man(1) (man-db, which formats with groff) and mandoc; one that is not
# installed is left out with a note, except under CI, where it is an error.

[ $# -eq 2 ] || { echo "usage: $0 BINDIR SRCDIR" >&2; exit 2; }
bindir=$(cd "$1" && pwd) || exit 2
srcdir=$2
export LC_ALL=C
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
# A cross build for a machine this one cannot run sets CONSOLEPROGRAMS_EMULATOR: each
# program then runs under it, through a script of the program's name.
if [ -n "${CONSOLEPROGRAMS_EMULATOR-}" ]; then
  mkdir "$tmp/emulated" || exit 2
  for p in "$bindir"/*; do
    printf '#!/bin/sh\nexec %s "%s" "$@"\n' "$CONSOLEPROGRAMS_EMULATOR" "$p" >"$tmp/emulated/${p##*/}"
    chmod +x "$tmp/emulated/${p##*/}"
  done
  bindir=$tmp/emulated
fi

# Writes each session of the documents as $tmp/N.where, N.cmd, N.in and N.shown; a gap shown
# as "..." is a line holding only the byte 036 in N.shown.
extract() {
  awk -v dir="$tmp" '
    function start(cmd) {
      stop()
      n++
      printf "%s\n", FILENAME ":" FNR > (dir "/" n ".where")
      close(dir "/" n ".where")
      command = cmd; want = ""; inp = ""; open = 1; held = 0; more = 1
    }
    function stop() {
      if (!open) return
      if (held) {
        if (last ~ /\$$/) { line(substr(last, 1, length(last) - 1), lastenter); sub(/\n$/, "", want) }
        else line(last, lastenter)
      }
      printf "%s\n", command > (dir "/" n ".cmd")
      printf "%s", want > (dir "/" n ".shown")
      printf "%s", inp > (dir "/" n ".in")
      close(dir "/" n ".cmd"); close(dir "/" n ".shown"); close(dir "/" n ".in")
      open = 0
    }
    # Turns the escapes the pages use into plain text and marks bold text with 001 and 002.
    function unroff(s,   out, c) {
      out = ""
      while ((c = index(s, "\\")) > 0) {
        out = out substr(s, 1, c - 1)
        s = substr(s, c + 1)
        if (s ~ /^e/) out = out "\\"
        else if (s ~ /^&/) ;
        else if (s ~ /^-/) out = out "-"
        else if (s ~ /^fB/) { out = out "\001"; s = substr(s, 2) }
        else if (s ~ /^f[PR]/) { out = out "\002"; s = substr(s, 2) }
        else if (open) complain("escape \\" substr(s, 1, 2) " not understood")
        s = substr(s, 2)
      }
      return out s
    }
    function complain(what) {
      printf "%s:%d: %s\n", FILENAME, FNR, what > "/dev/stderr"
      bad = 1
    }
    # Splits one shown line into what the program printed and what the user typed; the
    # line end was typed when bold text ends the line or the line is a typed Enter.
    function line(s, enter,   c, typed, spans) {
      if (enter) { inp = inp "\n"; return }
      typed = 0; spans = 0
      while ((c = index(s, typed ? "\002" : "\001")) > 0) {
        if (typed) inp = inp substr(s, 1, c - 1); else want = want substr(s, 1, c - 1)
        s = substr(s, c + 1)
        typed = !typed; spans++
      }
      if (typed) inp = inp s; else want = want s
      if (typed || spans && s == "") inp = inp "\n"; else want = want "\n"
    }
    # Takes one line of a display; the last line of a session waits to see if its "$" is
    # the next prompt.
    function shown(s, enter,   k) {
      if (s ~ /^\$ /) { gsub(/[\001\002]/, "", s); start(substr(s, 3)); return }
      if (s == "$") { stop(); return }
      if (!open) return
      if (more && s ~ /^> /) { command = command "\n" substr(s, 3); return }
      more = 0
      if (s ~ /^\([0-9]+ empty lines\)$/) {
        for (k = substr(s, 2) + 0; k > 0; k--) shown("", 0)
        return
      }
      if (held) line(last, lastenter)
      if (s == "...") { want = want "\036\n"; held = 0; return }
      last = s; lastenter = enter; held = 1
    }
    FNR == 1 { stop(); inlit = 0; fence = 0; enter = 0 }
    FILENAME ~ /\.md$/ {
      if ($0 ~ /^```/) { if (fence) stop(); fence = !fence; next }
      if (fence) shown($0, 0)
      next
    }
    /^\.Bd -literal/ { inlit = 1; next }
    /^\.Ed/ { if (inlit) stop(); inlit = 0; next }
    !inlit { next }
    $0 == ".\\\" Enter" { enter = 1; next }
    /^\./ { next }
    {
      if (enter && $0 != "") complain("an Enter must be an empty line")
      shown(unroff($0), enter)
      enter = 0
    }
    END { stop(); exit bad }
  ' "$@"
}

# Addresses in the workbench's listings change from run to run.
addresses() { sed 's/0x[0-9a-f][0-9a-f]*/0xADDR/g' "$1"; }

# Succeeds when every part of WANT, split at its gap lines, appears in OUT in order, the
# first at the start and the last at the end; otherwise names the first part that does not.
matches() {
  awk '
    function miss(i) {
      if (n > 1) printf "    part %d of %d not found:\n%s\n", i, n, part[i]
      exit 1
    }
    BEGIN { RS = "\035" }
    FILENAME == ARGV[1] { want = want $0; next }
    { out = out $0 }
    END {
      n = split(want, part, /\036\n/)
      if (n == 1) { if (want != out) miss(1); exit 0 }
      if (substr(out, 1, length(part[1])) != part[1]) miss(1)
      pos = length(part[1]) + 1
      for (i = 2; i < n; i++) {
        c = index(substr(out, pos), part[i])
        if (c == 0) miss(i)
        pos += c - 1 + length(part[i])
      }
      rest = substr(out, pos)
      if (length(rest) < length(part[n]) ||
        substr(rest, length(rest) - length(part[n]) + 1) != part[n]) miss(n)
    }
  ' "$1" "$2"
}

extract "$srcdir"/man/*.[1-9] "$srcdir"/README.md || exit 1

failed=0
total=0
for where in "$tmp"/*.where; do
  [ -e "$where" ] || break
  n=${where%.where}
  total=$((total + 1))
  (cd "$tmp" && PATH="$bindir:$PATH" timeout 10 sh -c "$(cat "$n.cmd")" <"$n.in" >"$n.raw" 2>&1)
  addresses "$n.raw" >"$n.out"
  addresses "$n.shown" >"$n.want"
  if ! matches "$n.want" "$n.out" >"$n.why"; then
    failed=$((failed + 1))
    printf '%s: $ %s\n' "$(cat "$where")" "$(cat "$n.cmd")"
    cat "$n.why"
    tr '\036' '.' <"$n.want" | diff -u - "$n.out" | sed 's/^/    /'
    echo
  fi
done

echo "$total example sessions, $failed not as shown"
[ "$total" -gt 0 ] && [ "$failed" -eq 0 ] || status=1

# The README's table of exit statuses, rows "| `program` | normal end | end of input |
# failed read or write |", where a cell's first digit is the status and a cell without one
# is a case that cannot arise. Each program gets the input below for a normal end, no
# input, a directory for standard input, and a full disk for standard output; it also gets
# arguments with the normal input, which must change nothing.
awk '/^\| Program \| Normal end \|/ { t = 1; next } t && !/^\|/ { exit } t' \
  "$srcdir/README.md" >"$tmp/statuses"
[ "$(grep -c '^| `' "$tmp/statuses")" -eq "$(grep -c . "$srcdir/cmake/programs.txt")" ] ||
  { echo "README: the table of exit statuses does not hold every program"; status=1; }
# check WHAT WANT GOT: one cell of PROG's row against the status the program gave.
check() {
  [ "$2" = - ] || [ "$2" -eq "$3" ] ||
    { echo "README: $prog ends with $3 at $1, not $2 as its table says"; status=1; }
}
# run ARGS...: the program with ARGS, under the time limit of the sessions.
run() { timeout 10 "$bindir/$prog" "$@"; }
while read -r prog normal; do
  printf "$normal" >"$tmp/normal.in"
  run <"$tmp/normal.in" >"$tmp/plain.out" 2>&1
  got_normal=$?
  run --help -x 1 <"$tmp/normal.in" >"$tmp/args.out" 2>&1
  if [ $? -ne "$got_normal" ] || ! cmp -s "$tmp/plain.out" "$tmp/args.out"; then
    echo "$prog: arguments change what it does"
    status=1
  fi
  run </dev/null >/dev/null 2>&1
  got_end=$?
  run <"$tmp" >/dev/null 2>&1
  got_read=$?
  run <"$tmp/normal.in" >/dev/full 2>/dev/null
  got_write=$?
  row=$(grep "^| \`$prog\` |" "$tmp/statuses")
  [ -n "$row" ] || { echo "README: no exit statuses for $prog"; status=1; continue; }
  # shellcheck disable=SC2046
  set -- $(printf '%s\n' "$row" | awk -F'|' '{
    for (i = 3; i <= 5; i++) print match($i, /[0-9]/) ? substr($i, RSTART, 1) : "-" }')
  check "a normal end" "$1" "$got_normal"
  check "the end of input" "$2" "$got_end"
  [ "$2" = - ] || check "a failed read" "$3" "$got_read"
  check "a failed write" "$3" "$got_write"
done <<'EOF'
massives g\n
accmachine
guessnum y\n
payroll 1\nq\n
powcalc q\n
tobase q\n
primes 10\n
evenodd 0\n
countei #
EOF
echo "the README's exit statuses checked against the programs"

# Writes PAGE as RENDERER shows it on a terminal of 80 columns, bold and underlined text
# struck over as a terminal pager takes it.
render() {
  case $2 in
  man) MAN_KEEP_FORMATTING=1 MANWIDTH=80 MANPAGER=cat PAGER=cat LC_ALL=C.UTF-8 man -l "$1" ;;
  mandoc) LC_ALL=C.UTF-8 mandoc -T utf8 -O width=80 "$1" ;;
  esac
}

# The renderers at hand; under CI both must be.
renderers=
for r in man mandoc; do
  if command -v "$r" >/dev/null 2>&1; then
    renderers="$renderers $r"
  elif [ -n "${CI-}" ]; then
    echo "$r is not installed: the pages cannot be checked as it renders them" >&2
    status=1
  else
    echo "note: $r is not installed, so the pages are not checked as it renders them"
  fi
done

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

for r in $renderers; do
  for page in "$srcdir"/man/*.[1-9]; do
    render "$page" "$r" >"$tmp/rendered" 2>"$tmp/render.err" && [ ! -s "$tmp/render.err" ] || {
      echo "$r cannot render $page:"
      cat "$tmp/render.err"
      status=1
      continue
    }
    displays "$page" "$tmp/rendered" "$r" || status=1
  done
  echo "the displays of the pages checked as $r renders them"
done

exit "${status:-0}"
