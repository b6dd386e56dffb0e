// Lists the primes from a typed number down to 2, largest first.
//
// How the list is made. main reads the number and countdown lists from it:
//
//   makeplan (sieve.h)   the range, the sieving primes and the pattern, once
//   relay (relay.h)      the writer and its workers; or alone, on one thread
//   segment (list.h)     one segment: locate it, sieve it, test, format, send
//   sieve (sieve.h)      the pattern copied in, the sieving primes crossed off
//   pr (prime.h)         the test of what the sieve leaves in the small top segments
//   put (format.h)       a number and its tab, as "%lld\t" writes them
//   sink -> ring -> put  pieces of output, in segment order, to standard output
//
// Which way things count. Numbers live in the sieve as bits: bit j of sieve byte b stands
// for 30b + residue[j], and b counts up from 0. Segments count the other way: segment 0,
// the first, is the one at the top, listed first, and the last segment, segments(pl) - 1,
// is the bottom segment, the one whose first byte is b == 0, which ends the list with 5, 3
// and 2. Inside a segment the words and bits are read from the highest down.
//
// Who owns which buffer when. The sieving tables and the writer's own buffers are static
// and belong to the calling thread; makeplan fills them, and from then on everyone only
// reads them but settle, which makes the remaining offsets once under an atomic. Each
// worker has a heap workspace of depth pieces and a sieve: a piece is the worker's until
// it hands it over in its ring, the writer's until the writer has written it and counted
// it taken, and then the worker's again. The writer frees the workspaces once every
// worker has ended.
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

namespace primes {
namespace {

// Where the list goes: the largest write to make, and the errno of a write that failed.
struct output {
  std::size_t most;
  int err;
};

// Writes all n bytes to standard output, at most most at a time; returns 0 when a write
// fails, with its errno in the output at ctx.
int putout(void *ctx, const char *buf, std::size_t n) {
  auto *o = static_cast<output *>(ctx);
  while (n > 0) {
    ssize_t k = write(STDOUT_FILENO, buf, n < o->most ? n : o->most);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      o->err = k < 0 ? errno : EIO;
      return 0;
    }
    buf += k;
    n -= static_cast<std::size_t>(k);
  }
  return 1;
}

// The pipe size the list is written into, when standard output is a pipe and the system
// allows it, and the size of each write into a pipe. Measured on a machine of 15 cores
// into cat, 8 KiB writes came closest to the fastest way to fill the same pipe, ahead of
// writes of whole 64 KiB pieces; the larger pipe keeps the writer from waiting on the
// reader for each write where pipes are slow to wake a writer.
constexpr int bigpipe = 1 << 20;
constexpr std::size_t pipewrite = 8192;

// Enlarges a pipe on standard output to bigpipe, or to the most the system allows a pipe,
// and returns the size to write in: pipewrite into a pipe, a whole piece elsewhere. A pipe
// that stays as it was is no failure, only slower.
std::size_t widen() {
  struct stat st {};
  if (fstat(STDOUT_FILENO, &st) != 0 || !S_ISFIFO(st.st_mode)) return piecelen;
  int size = bigpipe;
  if (FILE *f = fopen("/proc/sys/fs/pipe-max-size", "r")) {
    int most = 0;
    if (fscanf(f, "%d", &most) == 1 && most > 0 && most < size) size = most;
    fclose(f);
  }
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, size);
  return pipewrite;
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
  output out{widen(), 0};
  unsigned n = workers(usablecpus());
  int ok = n < 2 ? alone(&pl, putout, &out) : relay(&pl, n, putout, &out);
  if (ok == 0) writefail(out.err);
}

}  // namespace
}  // namespace primes

int main() {
  linebuffer();
  std::int64_t num = 0;
  printf("Num: ");
  int got = scanwide(&num);
  checkstdout();  // the prompt goes out before the list, which bypasses stdio
  if (got == 1 && num > 1) primes::countdown(static_cast<std::uint64_t>(num));
  return got == 1 ? 0 : 1;
}
