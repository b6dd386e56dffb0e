// Standard input and output as all the programs handle them: prompts that show at a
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
#include <string_view>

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

// The bytes standard input is read in at a time: what a pipe holds, where the C library
// would read a file or a pipe 4 KiB at a time, so that long input takes a sixteenth of the
// system calls, whose cost a reader of numbers feels. A bigger piece would seldom fill from
// a pipe.
inline constexpr std::size_t inbytes = std::size_t{1} << 16;

// Sets the standard streams up before the first read or write. On a terminal a
// line-buffered stdout is flushed whenever input is read, so prompts show before the
// program waits, also when the output goes to a pipe. Standard input reads inbytes at a
// time into a static buffer, so that an address space too small for the C library's own
// still reads whole buffers and tells the end of the input from a failure; a terminal
// keeps its line mode.
inline void setstreams() {
  static char inbuf[inbytes];
  bool tty = isatty(STDIN_FILENO);
  setvbuf(stdin, inbuf, tty ? _IOLBF : _IOFBF, sizeof inbuf);
  if (tty) setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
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
  if (ferror_unlocked(stdout)) writefail(errno);
}

// Puts text into stdout's buffer a byte at a time, for the short texts of every line of a
// long run: printf and even fputs took as long as reading the number the line answers.
inline void puttext(std::string_view text) {
  for (char c : text) putc_unlocked(c, stdout);
}

// The bytes in's buffer holds that are not read yet; 0 where the C library keeps that to
// itself, so that there every read counts as a refill, which costs a write for each
// prompt instead of one for each buffer.
[[nodiscard]] inline std::size_t ahead(FILE *in) {
#ifdef __GLIBC__
  return static_cast<std::size_t>(in->_IO_read_end - in->_IO_read_ptr);
#else
  (void)in;
  return 0;
#endif
}

// What every read of in does first, and again before each refill of its buffer. Output
// goes out before a refill, so that a program driven through pipes shows its question
// before it waits for the answer, and one that reads a line without end still shows what
// it printed, or finds that nobody can see it, once for every buffer of input; a
// line-buffered stdout (input or output at a terminal) hands it over here rather than in
// the flush that reading a terminal makes inside stdio, which would lose the reason of its
// failure. Between refills the output stays in its buffer until the buffer fills. Either
// way output that nobody can see ends the program before it reads more.
inline void handover(FILE *in) {
  if (__flbf(stdout) || (ahead(in) == 0 && __fpending(stdout) != 0))
    checkstdout();
  else
    checkwrites();
}

inline void beforeread() { handover(stdin); }

// scanf that stops the program on a failed read: an input that cannot be read, or an EOF
// that is not the end of the input (scanf keeps every digit of a real number, and one too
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

// The next byte of in, handing the output over first when its buffer is empty.
[[nodiscard]] inline int pull(FILE *in) {
  if (ahead(in) == 0) handover(in);
  return getc_unlocked(in);
}

// White space as the C locale's isspace defines it.
[[nodiscard]] constexpr bool blank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The magnitude a run of digits saturates at: past both ends of the 64-bit range.
inline constexpr std::uint64_t past = (std::uint64_t{1} << 63) + 1;

// The value of a sign and digits whose magnitude saturates at past, clamped to the 64-bit
// range as strtoll clamps it.
[[nodiscard]] constexpr std::int64_t signedvalue(bool minus, std::uint64_t mag) {
  constexpr std::uint64_t least = std::uint64_t{1} << 63;  // the magnitude of INT64_MIN
  if (minus) return mag >= least ? INT64_MIN : -static_cast<std::int64_t>(mag);
  return mag >= least ? INT64_MAX : static_cast<std::int64_t>(mag);
}

// The value of a digit character, or 10 or more for any other character or EOF.
[[nodiscard]] constexpr unsigned digit(int c) { return static_cast<unsigned>(c - '0'); }

// mag followed by one more digit d, saturating at past: up to past / 10, ten times mag plus
// a digit is still no more than past.
[[nodiscard]] constexpr std::uint64_t fold(std::uint64_t mag, unsigned d) {
  return mag > past / 10 ? past : mag * 10 + d;
}

// Takes the white space that in's buffer already holds, as getc would one byte at a time
// but without a call for each; where the C library keeps its buffer to itself, nothing.
inline void passblanks(FILE *in) {
#ifdef __GLIBC__
  char *p = in->_IO_read_ptr;
  while (p != in->_IO_read_end && blank(static_cast<unsigned char>(*p))) p++;
  in->_IO_read_ptr = p;
#else
  (void)in;
#endif
}

// Takes the digits that in's buffer already holds and folds them into *mag, as passblanks
// takes white space.
inline void passdigits(FILE *in, std::uint64_t *mag) {
#ifdef __GLIBC__
  char *p = in->_IO_read_ptr;
  std::uint64_t m = *mag;
  for (unsigned d; p != in->_IO_read_end && (d = digit(static_cast<unsigned char>(*p))) < 10; p++)
    m = fold(m, d);
  in->_IO_read_ptr = p;
  *mag = m;
#else
  (void)in;
  (void)mag;
#endif
}

// Skips white space as a blank in a scanf format does and returns the character after it,
// read, or EOF when input ends or fails first. Only a read from the descriptor goes
// through pull, which hands the output over.
[[nodiscard]] inline int skipblanks(FILE *in) {
  handover(in);
  int c = getc_unlocked(in);
  while (blank(c)) {
    passblanks(in);
    c = pull(in);
  }
  return c;
}

// Reads a whole number from in as scanf's " %lld" does: white space, a sign, and the
// longest run of decimal digits, the character after them pushed back. Returns 1 with the
// value in *v, clamped to the 64-bit range; 0 with *v untouched when no digit comes (a
// sign stays read, the character after it is pushed back); EOF when input ends or fails
// inside the white space. Nothing but the value is kept, however long the number.
[[nodiscard]] inline int readwhole(FILE *in, std::int64_t *v) {
  int c = skipblanks(in);
  if (c == EOF) return EOF;
  bool minus = c == '-';
  if (c == '-' || c == '+') c = pull(in);
  if (digit(c) > 9) {
    if (c != EOF) ungetc(c, in);
    return 0;
  }
  std::uint64_t mag = digit(c);
  // The digits in the buffer go in one pass; a character there that ends them stays
  // unread, so only the buffer's end takes one through pull.
  for (passdigits(in, &mag); ahead(in) == 0; passdigits(in, &mag)) {
    c = pull(in);
    if (digit(c) > 9) {
      if (c != EOF) ungetc(c, in);
      break;
    }
    mag = fold(mag, digit(c));
  }
  *v = signedvalue(minus, mag);
  return 1;
}

// readwhole on standard input that stops the program on a failed read.
[[nodiscard]] inline int scanwide(std::int64_t *v) {
  int got = readwhole(stdin, v);
  if (ferror_unlocked(stdin)) readfail(errno);
  return got;
}

// A typed whole number as the 32-bit value it counts for: the number itself, or the nearest
// 32-bit value when it lies past their range, as strtol does for a long.
[[nodiscard]] inline std::int32_t narrow(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Reads a whole number as scanf's " %d" does, into *v as the value narrow gives it;
// returns what scanf returns, and leaves *v as it was when nothing was stored.
[[nodiscard]] inline int scanint(std::int32_t *v) {
  std::int64_t wide = 0;
  int got = scanwide(&wide);
  if (got == 1) *v = narrow(wide);
  return got;
}

// Reads a real number as scanf's " %lf" does, stopping the program on a failed read. The
// white space goes through skipblanks, so that output goes out before any wait for the
// number: scanf waits inside stdio, where nothing hands it over.
[[nodiscard]] inline int scanreal(double *v) {
  int c = skipblanks(stdin);
  if (c == EOF) {
    if (ferror(stdin)) readfail(errno);
    return EOF;
  }
  ungetc(c, stdin);
  return scan("%lf", v);
}
