// Standard input and output as all nine programs handle them: prompts that show at a
// terminal, and a failed read or write that ends the program instead of passing for
// success or for the end of input.
//
// A failure is told with the reason the failed call gave. Every read below checks standard
// output first, and every check runs right after the output it checks, so that between a
// failed write and the check that finds it only output runs, which fails the same way
// again or leaves errno alone: no read, whose conversions and line flushes change errno,
// comes in between.
#pragma once

#include <stdio_ext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Ends the program with status 2 and one line on standard error naming what failed and why;
// a failure without a known reason (err 0) is told as an input/output error, never as
// "Success". What was printed before goes out first, so that the line comes last at a
// terminal too.
[[noreturn]] inline void die(const char *what, int err) {
  fflush(stdout);
  fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what,
          strerror(err != 0 ? err : EIO));
  exit(2);
}

[[noreturn]] inline void writefail(int err) { die("write error on standard output", err); }
[[noreturn]] inline void readfail(int err) { die("read error on standard input", err); }

// On a terminal a line-buffered stdout is flushed whenever input is read, so prompts show
// before the program waits, also when the output goes to a pipe.
inline void linebuffer() {
  if (isatty(STDIN_FILENO)) setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
}

// Hands the pending output over and ends the program if standard output has failed, now or
// earlier: a full disk must never pass for success.
inline void checkstdout() {
  if (fflush(stdout) != 0 || ferror(stdout)) writefail(errno);
}

// The same without handing the pending output over, for every line of a long listing: a
// write fails as soon as a full buffer goes out, so the failure is still seen at once, and
// the listing is written a buffer at a time instead of a line at a time.
inline void checkwrites() {
  if (ferror(stdout)) writefail(errno);
}

// What every read does first. A line-buffered stdout (input or output at a terminal) hands
// the prompt over here rather than in the flush that reading a terminal makes inside stdio,
// which would lose the reason of its failure; elsewhere output waits for its buffer to
// fill. Either way output that nobody can see ends the program before it waits for more
// input.
inline void beforeread() {
  if (__flbf(stdout))
    checkstdout();
  else
    checkwrites();
}

// scanf that stops the program on a failed read: an input that cannot be read, or an EOF
// that is not the end of the input (scanf keeps every digit of a number, and a number too
// long for the memory there is fails with ENOMEM), is not the end of the input.
// A C variadic function, so that the compiler checks every format against its arguments.
[[nodiscard]] __attribute__((format(scanf, 1, 2))) inline int scan(  // NOLINT(cert-dcl50-cpp)
    const char *format, ...) {
  beforeread();
  va_list args;
  va_start(args, format);
  errno = 0;  // a failure that gives no reason is told as EIO, not with an older one
  int got = vscanf(format, args);
  int err = errno;
  va_end(args);
  if (ferror(stdin) || (got == EOF && (!feof(stdin) || err == ENOMEM))) readfail(err);
  return got;
}

// getchar that stops the program on a failed read.
[[nodiscard]] inline int nextc() {
  beforeread();
  int c = getchar();
  if (c == EOF && ferror(stdin)) readfail(errno);
  return c;
}

// A typed whole number as the 32-bit value it counts for: the number itself, or the nearest
// 32-bit value when it lies past their range, as strtoll does for a long long. Numbers are
// read with %lld, which takes the same text as %d and saturates where %d would keep only the low
// 32 bits.
[[nodiscard]] inline std::int32_t narrow(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Reads a whole number as scanf's %d does, white space first, into *v as the value narrow
// gives it; returns what scanf returned, and leaves *v as it was when nothing was stored.
[[nodiscard]] inline int scanint(std::int32_t *v) {
  long long wide = 0;
  int got = scan(" %lld", &wide);
  if (got == 1) *v = narrow(wide);
  return got;
}
