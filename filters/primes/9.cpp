// Lists the primes from a typed number down to 2, largest first.
//
// main reads the number, and countdown first sizes the run from what the machine allows:
// how far the sieving primes reach, whether a pipe on standard output grows, and how many
// workers list beside the writer; then it makes the plan and lists, and nothing in the
// list reaches back into that setup.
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
// reads them. Each worker has a workspace from malloc of depth blocks and a sieve: a block
// is the worker's until it passes it on in its ring, the writer's until the writer has
// written it out and counted it taken, and then the worker's again. The writer frees the
// workspaces once every worker has ended.
//
// How a failed write ends the list. The write that fails makes drain return false; the
// writer stops writing, sets stop in every ring and wakes each worker that waits for a
// free block. A worker sees stop when it passes its next block on, and ends; the writer
// joins them all and only then reports the failure.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "alone.h"
#include "console.h"
#include "host.h"
#include "relay.h"
#include "sieve.h"
#include "sink.h"

namespace primes {
namespace {

// The size a pipe on standard output is enlarged to, when the system and the memory allow
// it, and the size of each write into a pipe (bench/run measures both against the fastest
// way to fill the same pipe); the larger pipe keeps the writer from waiting on the reader
// for each write where pipes are slow to wake a writer.
constexpr int bigpipe = 1 << 20;
constexpr std::size_t pipewrite = 8192;

// The memory budget: the sieving tables, the writer's buffers and a full crew, with room
// for the code, the libraries and the threads' stacks, stay below 32 MB.
constexpr std::uint64_t budget = 32000000;
constexpr std::uint64_t tables =
    sizeof(std::uint32_t[nsieving]) + sizeof(sieving[nsieving]) + patlen + sizeof(solo);
constexpr std::uint64_t slack = 2 << 20;
static_assert(tables + sizeof(crew) + maxworkers * sizeof(workspace) + slack <= budget);

// Besides the tables, what the lone path still makes the kernel hold once it starts: the
// pages of its code and stack it has yet to touch, and a pipe of the default size filled.
constexpr std::uint64_t margin = 512 << 10;

// The memory the lone path takes with the sieving primes below lim, baselim or testlim:
// the primes with their offsets, the pattern, the writer's buffers, the basis's sieve
// and the margin.
[[nodiscard]] constexpr std::uint64_t lonebytes(std::uint32_t lim) {
  std::uint64_t n = lim == baselim ? nsieving : ntesting;
  return n * (sizeof(std::uint32_t) + sizeof(sieving)) + patlen + sizeof(solo) + lim / 30 + margin;
}

// What standard output is: the pipe may be enlarged, and a file's data waits in memory
// that the control groups charge to the run until the kernel writes it out.
enum class kind : std::uint8_t { pipe, file, other };

// How the run is made, decided before the list starts.
struct sizing {
  std::uint32_t lim;   // the sieving primes lie below it
  kind out;            // what standard output is
  bool widen;          // the pipe is enlarged
  std::size_t sync;    // the file's bytes that may wait in memory, 0 for all
  std::uint64_t left;  // the memory left for workers
};

// Sizes a run in the memory the control groups leave, spare bytes: the full sieve where
// the lone path fits with it, else the primes below testlim; then, under a limit, a quarter
// of the rest for a file's data not yet on its disk (a small group's reclaim cannot free it
// fast enough), and the larger pipe where that fits; what remains is the workers'.
[[nodiscard]] sizing size(std::uint64_t spare, kind out) {
  sizing s{baselim, out, false, 0, 0};
  bool limited = spare != unlimited;
  if (spare < lonebytes(baselim)) s.lim = testlim;
  spare = spare > lonebytes(s.lim) ? spare - lonebytes(s.lim) : 0;
  if (out == kind::file && limited) {
    std::uint64_t quarter = spare / 4;
    s.sync = static_cast<std::size_t>(std::clamp<std::uint64_t>(quarter, blocklen, SIZE_MAX));
    spare -= quarter;
  }
  s.widen = out == kind::pipe && spare >= std::uint64_t{bigpipe};
  s.left = s.widen ? spare - bigpipe : spare;
  return s;
}

[[nodiscard]] kind stdoutkind() {
  struct stat st {};
  if (fstat(STDOUT_FILENO, &st) != 0) return kind::other;
  if (S_ISFIFO(st.st_mode)) return kind::pipe;
  return S_ISREG(st.st_mode) ? kind::file : kind::other;
}

// Enlarges the pipe on standard output to bigpipe, or to the most the system allows a
// pipe. A pipe that stays as it was is no failure, only slower.
void widen() {
  int size = bigpipe;
  if (FILE *f = fopen("/proc/sys/fs/pipe-max-size", "r")) {
    int most = 0;
    if (fscanf(f, "%d", &most) == 1 && most > 0 && most < size) size = most;
    fclose(f);
  }
  fcntl(STDOUT_FILENO, F_SETPIPE_SZ, size);
}

// Lists the primes from top, at least 2 and below 2^63, down to 2. A failed write ends the
// program once every worker has stopped.
void countdown(std::uint64_t top) {
  static std::uint32_t odd[nsieving];
  static sieving sp[nsieving];
  static unsigned char pat[patlen];
  static plan pl;
  sizing s = size(cgroupmemory(), stdoutkind());
  if (s.widen) widen();
  makeplan(&pl, top, s.lim, odd, sp, pat);
  unsigned n = workers(usablecpus(), segments(&pl), s.left);
  output out{STDOUT_FILENO, s.out == kind::pipe ? pipewrite : blocklen, 0, s.sync};
  if (!relay(&pl, n, &out)) writefail(out.err);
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
