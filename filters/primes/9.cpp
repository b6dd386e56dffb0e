// Lists the primes from a typed number down to 2, largest first.
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "list.h"
#include "prime.h"
#include "relay.h"
#include "sieve.h"

static_assert(sizeof(long long) == 8, "the number is read with %lld into a 64-bit integer");

namespace {

[[noreturn]] void fail() {
  fputs("primes: write error on standard output\n", stderr);
  exit(2);
}

// Writes all n bytes to standard output; returns 0 when a write fails.
int putout(void * /*ctx*/, const char *buf, std::size_t n) {
  while (n > 0) {
    ssize_t k = write(STDOUT_FILENO, buf, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return 0;
    buf += k;
    n -= static_cast<std::size_t>(k);
  }
  return 1;
}

// Lists the primes from top, at least 2 and below 2^63, down to 2, on as many workers as
// the machine has cores, or on this thread alone when it has one.
int countdown(std::uint64_t top) {
  std::uint32_t odd[nsieving];
  sieving sp[nsieving];
  unsigned char pat[patlen];
  plan pl;
  makeplan(&pl, top, odd, sp, pat);
  unsigned cores = std::thread::hardware_concurrency();
  if (cores < 2) return alone(&pl, putout, nullptr);
  return relay(&pl, cores < maxworkers ? cores : maxworkers, putout, nullptr);
}

}  // namespace

int main() {
  // On a terminal a line-buffered stdout is flushed whenever input is read, so prompts show
  // before the program waits, also when the output goes to a pipe.
  if (isatty(STDIN_FILENO)) setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  long long num = 0;
  printf("Num: ");
  int got = scanf("%lld", &num);
  if (fflush(stdout) != 0 || ferror(stdout)) fail();
  if (got == 1 && num > 1 && countdown(static_cast<std::uint64_t>(num)) == 0) fail();
  return got == 1 ? 0 : 1;
}
