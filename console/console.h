// Standard input and output as all nine programs handle them: prompts that show at a
// terminal, and a failed read or write that ends the program instead of passing for
// success or for the end of input.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Ends the program with status 2 and one line on standard error naming what failed and why.
// What was printed before goes out first, so that the line comes last at a terminal too.
[[noreturn]] inline void die(const char *what, int err) {
  fflush(stdout);
  fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what, strerror(err));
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

// Ends the program if reading standard input has failed: an input that cannot be read is
// not the end of the input.
inline void checkstdin() {
  if (ferror(stdin)) readfail(errno);
}

// Hands back what scanf returned, once a failed read has ended the program.
[[nodiscard]] inline int checkin(int got) {
  checkstdin();
  return got;
}

// getchar that stops the program on a failed read.
[[nodiscard]] inline int nextc() {
  int c = getchar();
  if (c == EOF) checkstdin();
  return c;
}
