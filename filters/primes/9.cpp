// Lists the primes from a typed number down to 2, largest first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "cpus.h"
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

// The pipe size the list is written into, when standard output is a pipe and the system
// allows it: with room for 16 pieces the writer seldom waits on the reader, and pieces of
// 64 KiB into it kept up with the fastest writes into the same reader that were measured.
constexpr int bigpipe = 1 << 20;

// Enlarges a pipe on standard output to bigpipe, or to the most the system allows a pipe;
// a pipe that stays as it was is no failure, only slower.
void widen() {
  struct stat st {};
  if (fstat(STDOUT_FILENO, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
  int size = bigpipe;
  if (FILE *f = fopen("/proc/sys/fs/pipe-max-size", "r")) {
    int most = 0;
    if (fscanf(f, "%d", &most) == 1 && most > 0 && most < size) size = most;
    fclose(f);
  }
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, size);
}

// Lists the primes from top, at least 2 and below 2^63, down to 2: on one worker for each
// CPU the process may use, up to maxworkers, or on this thread alone when it may use one.
// A failed write ends the program once every worker has stopped.
void countdown(std::uint64_t top) {
  static std::uint32_t odd[nsieving];
  static sieving sp[nsieving];
  static unsigned char pat[patlen];
  static plan pl;
  makeplan(&pl, top, odd, sp, pat);
  widen();
  unsigned n = workers(usablecpus());
  int err = 0;
  int ok = n < 2 ? alone(&pl, putout, &err) : relay(&pl, n, putout, &err);
  if (ok == 0) writefail(err);
}

}  // namespace

int main() {
  linebuffer();
  long long num = 0;
  printf("Num: ");
  int got = checkin(scanf("%lld", &num));
  checkstdout();  // the prompt goes out before the list, which bypasses stdio
  if (got == 1 && num > 1) countdown(static_cast<std::uint64_t>(num));
  return got == 1 ? 0 : 1;
}
