// Lists the primes from a typed number down to 2, largest first.
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "console.h"
#include "list.h"
#include "prime.h"
#include "relay.h"
#include "sieve.h"

static_assert(sizeof(long long) == 8, "the number is read with %lld into a 64-bit integer");

namespace {

// Writes all n bytes to standard output; returns 0 when a write fails, with its errno at ctx.
int putout(void *ctx, const char *buf, std::size_t n) {
  while (n > 0) {
    ssize_t k = write(STDOUT_FILENO, buf, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      *static_cast<int *>(ctx) = k < 0 ? errno : EIO;
      return 0;
    }
    buf += k;
    n -= static_cast<std::size_t>(k);
  }
  return 1;
}

// Lists the primes from top, at least 2 and below 2^63, down to 2, on as many workers as
// the machine has cores, or on this thread alone when it has one. A failed write ends the
// program once every worker has stopped.
void countdown(std::uint64_t top) {
  std::uint32_t odd[nsieving];
  sieving sp[nsieving];
  unsigned char pat[patlen];
  plan pl;
  makeplan(&pl, top, odd, sp, pat);
  unsigned n = std::thread::hardware_concurrency();
  int err = 0;
  int ok =
      n < 2 ? alone(&pl, putout, &err) : relay(&pl, n < maxworkers ? n : maxworkers, putout, &err);
  if (ok == 0) writefail(err);
}

}  // namespace

int main() {
  linebuffer();
  long long num = 0;
  printf("Num: ");
  int got = scan("%lld", &num);
  checkstdout();  // the prompt goes out before the list, which bypasses stdio
  if (got == 1 && num > 1) countdown(static_cast<std::uint64_t>(num));
  return got == 1 ? 0 : 1;
}
