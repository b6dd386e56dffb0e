#!/bin/sh
# Runs every example session in the manual pages and the README against the built programs
# and compares what they print with what the documents show, and checks the README's table
# of exit statuses against the programs.
#
# usage: examples.sh BINDIR SRCDIR SECONDS
#
# SECONDS is how long one session or one run of a program may take before it counts as
# hung: tests/CMakeLists.txt passes the suite's limit for a run, scaled under an emulator.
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
# empty lines in a row (pages.sh checks the displays as rendered). Addresses (0x...) differ
# from run to run and match any address.

[ $# -eq 3 ] || { echo "usage: $0 BINDIR SRCDIR SECONDS" >&2; exit 2; }
. "$(dirname "$0")/init.sh"
bindir=$(cd "$1" && pwd) || exit 2
srcdir=$2
limit=$3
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
  (cd "$tmp" && PATH="$bindir:$PATH" timeout "$limit" sh -c "$(cat "$n.cmd")" <"$n.in" >"$n.raw" 2>&1)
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
  fail "README: the table of exit statuses does not hold every program"
# check WHAT WANT GOT: one cell of PROG's row against the status the program gave.
check() {
  [ "$2" = - ] || [ "$2" -eq "$3" ] ||
    fail "README: $prog ends with $3 at $1, not $2 as its table says"
}
# run ARGS...: the program with ARGS, under the time limit of the sessions.
run() { timeout "$limit" "$bindir/$prog" "$@"; }
while read -r prog normal; do
  printf "$normal" >"$tmp/normal.in"
  run <"$tmp/normal.in" >"$tmp/plain.out" 2>&1
  got_normal=$?
  run --help -x 1 <"$tmp/normal.in" >"$tmp/args.out" 2>&1
  [ $? -eq "$got_normal" ] && cmp -s "$tmp/plain.out" "$tmp/args.out" ||
    fail "$prog: arguments change what it does"
  run </dev/null >/dev/null 2>&1
  got_end=$?
  run <"$tmp" >/dev/null 2>&1
  got_read=$?
  run <"$tmp/normal.in" >/dev/full 2>/dev/null
  got_write=$?
  row=$(grep "^| \`$prog\` |" "$tmp/statuses")
  [ -n "$row" ] || { fail "README: no exit statuses for $prog"; continue; }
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

exit "$status"
