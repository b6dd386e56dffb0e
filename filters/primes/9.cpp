// Lists the primes from a typed number down to 2, largest first.
//
// How the list is made. main reads the number and countdown lists from it:
//
//   makeplan (sieve.h)    the range, the sieving primes and the pattern, once
//   workers (relay.h)     how many workers: one for each CPU (machine.h), up to 24,
//                         no more than the segments after the writer's own, and no more
//                         than the memory of the process's control groups holds
//   relay (relay.h)       the writer and its workers; alone (alone.h) with fewer than two
//   segment (list.h)      one segment: locate it, sieve it, test, format, send
//   sieve (sieve.h)       the pattern copied in, the sieving primes crossed off
//   pr (prime.h)          the test of what the sieve leaves in the small top segments
//   put (format.h)        a number and its tab, as "%lld\t" writes them
//   writeout (here)       the drain: bytes to standard output
//
// A segment's numbers go through a sink into a piece of output. The writer drains its own
// piece straight to standard output; a worker's pieces wait in its ring until the writer
// drains them, in segment order.
//
// Which way things count. Numbers live in the sieve as bits: bit j of sieve byte b stands
// for 30b + residue[j], and b counts up from 0. Segments count the other way: segment 0,
// the first, is the one at the top, listed first, and the last segment, segments(pl) - 1,
// is the bottom segment, the one whose first byte is b == 0, which ends the list with 5, 3
// and 2. Inside a segment the words and bits are read from the highest down. Segment 0 is
// always the writer's own; of n workers, worker w takes the segments 1 + w, 1 + w + n, ...
//
// Who owns which buffer when. The sieving tables and the writer's own buffers are static
// and belong to the calling thread; makeplan fills them, and from then on everyone only
// reads them but settle, which makes the remaining offsets once under an atomic. Each
// worker has a workspace from malloc of depth pieces and a sieve: a piece is the worker's
// until it hands it over in its ring, the writer's until the writer has drained it and
// counted it taken, and then the worker's again. The writer frees the workspaces once
// every worker has ended.
//
// How a failed write ends the list. The drain that fails returns false; the writer stops
// draining, sets stop in every ring and wakes each worker that waits for a free piece. A
// worker sees stop when it hands its next piece over, and ends; the writer joins them all
// and only then reports the failure.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "alone.h"
#include "console.h"
#include "list.h"
#include "machine.h"
#include "prime.h"
#include "relay.h"
#include "sieve.h"

namespace primes {
namespace {

// Where the list goes: the largest write to make, and the errno of a write that failed.
struct output {
  std::size_t most;
  int err;
};

// Writes all n bytes to standard output, at most most at a time; false when a write
// fails, with its errno in the output at ctx.
bool writeout(void *ctx, const char *buf, std::size_t n) {
  auto *o = static_cast<output *>(ctx);
  while (n > 0) {
    ssize_t k = write(STDOUT_FILENO, buf, n < o->most ? n : o->most);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      o->err = k < 0 ? errno : EIO;
      return false;
    }
    buf += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

// The pipe size the list is written into, when standard output is a pipe and the system
// allows it, and the size of each write into a pipe (bench/run measures both against the
// fastest way to fill the same pipe); the larger pipe keeps the writer from waiting on
// the reader for each write where pipes are slow to wake a writer.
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

// The memory budget: the sieving tables, the writer's buffers and a full crew, with room
// for the code, the libraries and the threads' stacks, stay below 32 MB.
constexpr std::uint64_t budget = 32000000;
constexpr std::uint64_t tables =
    sizeof(std::uint32_t[nsieving]) + sizeof(sieving[nsieving]) + patlen + sizeof(solo);
constexpr std::uint64_t slack = 2 << 20;
static_assert(tables + sizeof(crew) + maxworkers * sizeof(workspace) + slack <= budget);

// Lists the primes from top, at least 2 and below 2^63, down to 2: with as many workers as
// workers allows, or on this thread alone with fewer than two. The memory the control
// groups leave is taken once the plan is made, and the tables the list has yet to touch
// and slack come off it. A failed write ends the program once every worker has stopped.
void countdown(std::uint64_t top) {
  static std::uint32_t odd[nsieving];
  static sieving sp[nsieving];
  static unsigned char pat[patlen];
  static plan pl;
  makeplan(&pl, top, odd, sp, pat);
  output out{widen(), 0};
  std::uint64_t room = cgroupmemory();
  room = room > tables + slack ? room - tables - slack : 0;
  unsigned n = workers(usablecpus(), segments(&pl), room);
  bool ok = n < 2 ? alone(&pl, writeout, &out) : relay(&pl, n, writeout, &out);
  if (!ok) writefail(out.err);
}

}  // namespace
}  // namespace primes

int main() {
  setstreams();
  std::int64_t num = 0;
  printf("Num: ");
  int got = scanwide(&num);
  checkstdout();  // the prompt goes out before the list, which bypasses stdio
  if (got == 1 && num > 1) primes::countdown(static_cast<std::uint64_t>(num));
  return got == 1 ? 0 : 1;
}
