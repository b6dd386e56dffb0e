// Where the count-down's numbers go: a block of output that the calling thread writes
// straight to standard output, or that a worker passes to the writer in its ring.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace primes {

constexpr std::size_t blocklen = 1 << 16;  // the bytes of one block of output
constexpr std::uint32_t depth = 16;        // blocks a worker may have waiting
// A ring's counters wrap at 2^32, and the block of count m stays at m % depth across it.
static_assert(std::has_single_bit(depth));

// The descriptor the list is written to, the largest write to make, the errno of a write
// or sync that failed, and how many bytes may wait for the disk before a sync.
struct output {
  int fd;
  std::size_t most;
  int err;
  std::size_t through = 0;  // 0: no sync
  std::size_t waiting = 0;  // written since the last sync
};

// Writes all n bytes to o's descriptor, at most o->most at a time, and through to the
// disk where o says so; false when a write or the sync fails, with its errno left in o.
[[nodiscard]] inline bool drain(output *o, const char *buf, std::size_t n) {
  std::size_t all = n;
  while (n > 0) {
    ssize_t k = write(o->fd, buf, n < o->most ? n : o->most);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      o->err = k < 0 ? errno : EIO;
      return false;
    }
    buf += k;
    n -= static_cast<std::size_t>(k);
  }
  // The data sent to the disk last time must be there before more is sent, and what has
  // waited since goes now, without its metadata, which would cost a journal commit each
  // time. A file that cannot be synced is no failure, only left to the kernel.
  if (o->through == 0 || (o->waiting += all) < o->through) return true;
  o->waiting = 0;
  unsigned how = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE;
  if (sync_file_range(o->fd, 0, 0, how) != 0 && errno != EINVAL && errno != ESPIPE) {
    o->err = errno;
    return false;
  }
  return true;
}

struct slot {
  const char *buf;
  std::size_t len;
  bool last;  // the last block of its segment
};

// One worker's blocks, from the worker to the writer in order, in the worker's bufs.
// Everything but the blocks' bytes is guarded by m: made counts the blocks passed on, taken
// those written, and stop is set once, when the writer gives up.
struct ring {
  std::mutex m;
  std::condition_variable filled;  // made grew
  std::condition_variable freed;   // taken grew, or stop was set
  std::uint32_t made = 0;
  std::uint32_t taken = 0;
  bool stop = false;
  slot slots[depth];
  char (*bufs)[blocklen];
};

// A segment's output gathers in buf; once full it goes to r when there is one, else
// straight to out.
struct sink {
  char *buf;
  std::size_t used;
  ring *r;
  output *out;
};

// Puts s's block in its ring and waits until the next buffer is free, which s then
// fills; false once the writer has stopped.
[[nodiscard]] inline bool deliver(sink *s, bool last) {
  ring *r = s->r;
  std::unique_lock<std::mutex> lock(r->m);
  r->slots[r->made % depth] = {s->buf, s->used, last};
  r->made++;
  r->filled.notify_one();
  r->freed.wait(lock, [r] { return r->stop || r->made - r->taken < depth; });
  s->buf = r->bufs[r->made % depth];
  s->used = 0;
  return !r->stop;
}

// Sends s's block on, the last of its segment or not; false when the output cannot go on.
[[nodiscard]] inline bool pass(sink *s, bool last) {
  if (s->r != nullptr) return deliver(s, last);
  if (!drain(s->out, s->buf, s->used)) return false;
  s->used = 0;
  return true;
}

}  // namespace primes
