// Lists the primes from a typed number down to 2, largest first.
//
// main reads the number, and countdown first sizes the run from what the machine allows:
// how far the sieving primes reach, what size a pipe on standard output takes, and how many
// workers list beside the writer; then it makes the plan and lists, and nothing in the
// list reaches back into that setup.
//
// Which way things count. Numbers live in the sieve as bits: bit j of sieve byte b stands
// for 30b + residue[j], and b counts up from 0. Segments count the other way: segment 0,
// the first, is the one at the top, listed first, and the last segment, segments(pl) - 1,
// is the bottom segment, the one whose first byte is b == 0, which ends the list with 5, 3
// and 2. Inside a segment the words and bits are read from the highest down; relay.h says
// which thread lists which segment.
//
// Who owns which buffer when. makeplan fills the tables, in static storage on the calling
// thread, and from then on everyone only reads them; the calling thread's workspace is
// direct.h's, and each worker's comes from malloc (relay.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "direct.h"
#include "host.h"
#include "relay.h"
#include "sieve.h"
#include "sink.h"

namespace primes {
namespace {

// The size a pipe on standard output is enlarged to, when the system and the memory allow
// it, and the size of each write into a pipe (bench/run measures both against the fastest
// way to fill the same pipe); the larger pipe keeps the writer from waiting on the reader
// for each write where pipes are slow to wake a writer. A pipe too large for the memory
// left goes back to the default size, or where even that does not fit, to a page (of
// 4 KiB; the kernel rounds it up to its own).
constexpr int bigpipe = 1 << 20;
constexpr int defaultpipe = 1 << 16;
constexpr int leastpipe = 1 << 12;
constexpr std::size_t pipewrite = 8192;

// Besides its tables and buffers, what a run makes the kernel hold once it starts: the
// pages of its code, libraries and stack it has yet to touch, and the kernel's own for it.
constexpr std::uint64_t margin = 448 << 10;

// The memory model: the most a run takes with the sieving primes below lim, baselim or
// testlim, a pipe of pipe bytes on standard output and n workers. The calling thread holds
// the plan's tables, as far as lim fills them, the basis's sieve and its own workspace.
[[nodiscard]] constexpr std::uint64_t runbytes(std::uint32_t lim, std::uint64_t pipe, unsigned n) {
  std::uint64_t nprimes = lim == baselim ? nsieving : ntesting;
  return sizeof(plan) + nprimes * (sizeof(std::uint32_t) + sizeof(sieving)) + patlen + lim / 30 +
         sizeof(workspace<1>) + margin + pipe + sizeof(crew) + n * perworker;
}

// A full crew, the full sieve and the larger pipe stay below 40 MB, each worker's stack
// counted in full; resident, with the stacks barely touched, they stay below 32 MB.
static_assert(runbytes(baselim, bigpipe, maxworkers) <= 40000000);

// How the run is made, decided before the list starts.
struct sizing {
  std::uint32_t lim;    // the sieving primes lie below it
  int pipe;             // the size the pipe on standard output is set to, 0 to leave it
  std::size_t through;  // a file's bytes that may wait before they are sent, 0 for any
  std::uint64_t left;   // the memory left for workers
};

// Sizes a run in room bytes of memory, with a pipe of now bytes on standard output (0 for
// none) or a file there: the full sieve where it fits beside the pipe, counted at no more
// than the default size it can be shrunk to, else the primes below testlim; then the larger
// pipe where that fits too, the pipe as it is where it fits, and else a smaller one, as
// above; a file in a group takes a quarter of the room, and what remains is the workers'.
//
// A file's data that is not yet on its disk stays in the group until the kernel's
// writeback comes to it, late where the disk is busy, and the group's reclaim cannot free
// it: left the rest of the room, it fills the group and has the program killed. So half of
// the file's quarter, and at least a block, may wait, and half be on its way to the disk.
[[nodiscard]] sizing size(std::uint64_t room, int now, bool file) {
  sizing s{baselim, 0, 0, 0};
  std::uint64_t quarter = file && room != unlimited ? room / 4 : 0;
  if (quarter != 0)
    s.through =
        static_cast<std::size_t>(std::clamp<std::uint64_t>(quarter / 2, blocklen, SIZE_MAX));
  if (room < runbytes(baselim, std::min(now, defaultpipe), 0)) s.lim = testlim;
  std::uint64_t base = runbytes(s.lim, 0, 0);
  std::uint64_t spare = room > base ? room - base : 0;
  auto pipe = static_cast<std::uint64_t>(now);
  if (now > 0 && now < bigpipe && spare >= std::uint64_t{bigpipe})
    s.pipe = bigpipe;
  else if (now > defaultpipe && pipe > spare && spare >= std::uint64_t{defaultpipe})
    s.pipe = defaultpipe;
  else if (now > leastpipe && pipe > spare)
    s.pipe = leastpipe;
  if (s.pipe != 0) pipe = static_cast<std::uint64_t>(s.pipe);
  s.left = spare > pipe + quarter ? spare - pipe - quarter : 0;
  return s;
}

// Sets the pipe on standard output to size bytes, or to the most the system allows a
// pipe. A pipe that stays as it was is no failure, only slower.
void setpipe(int size) {
  if (FILE *f = fopen("/proc/sys/fs/pipe-max-size", "r")) {
    int most = 0;
    if (fscanf(f, "%d", &most) == 1 && most > 0 && most < size) size = most;
    fclose(f);
  }
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, size);
}

// Lists the primes from top, at least 2 and below 2^63, down to 2. A failed write ends the
// program.
void countdown(std::uint64_t top) {
  static tables t;
  int now = fcntl(STDOUT_FILENO, F_GETPIPE_SZ);  // fails where standard output is no pipe
  struct stat st {};
  bool file = fstat(STDOUT_FILENO, &st) == 0 && S_ISREG(st.st_mode);
  sizing s = size(cgroupmemory(), now > 0 ? now : 0, file);
  if (s.pipe != 0) setpipe(s.pipe);
  makeplan(&t, top, s.lim);
  unsigned n = workers(usablecpus(), segments(&t.pl), s.left);
  output out{STDOUT_FILENO, now > 0 ? pipewrite : blocklen, 0, s.through};
  if (!relay(&t.pl, n, &out)) writefail(out.err);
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
