// The count-down on several threads: workers sieve and write out segments side by side,
// and one writer hands their output over in the order of the segments.
#pragma once

#include <pthread.h>

#include <bit>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include "direct.h"
#include "list.h"

namespace primes {

constexpr unsigned maxworkers = 24;  // a full crew keeps the run within 9.cpp's bound

// A worker's frames are small, since its buffers are on the heap; the size is fixed, so
// that RLIMIT_STACK, which decides the default, can neither break nor bloat the threads.
constexpr std::size_t stacklen = std::size_t{256} << 10;

// The memory one worker may come to take: its workspace of depth blocks, from malloc, and
// its stack touched to the end.
constexpr std::uint64_t perworker = sizeof(workspace<depth>) + stacklen;

// The workers for a list of segs segments, with cpus CPUs and spare bytes of memory: one
// for each CPU, up to maxworkers, none more than the segments after the writer's own, and
// no more than spare holds; and none at all, so that the calling thread lists the whole,
// where that leaves fewer than two, since one worker beside the writer lists no faster.
[[nodiscard]] constexpr unsigned workers(unsigned cpus, std::uint64_t segs, std::uint64_t spare) {
  std::uint64_t n = cpus < maxworkers ? cpus : maxworkers;
  std::uint64_t rest = segs > 0 ? segs - 1 : 0;
  if (rest < n) n = rest;
  if (spare / perworker < n) n = spare / perworker;
  return n < 2 ? 0 : static_cast<unsigned>(n);
}

struct crew;

// A worker: its number, its ring, its buffers and its thread.
struct hand {
  crew *c;
  unsigned w;
  ring r;
  workspace<depth> *ws;  // from start until relay has joined it
  pthread_t th;
};

struct crew {
  const plan *pl;
  std::mutex m;
  std::condition_variable ready;
  unsigned n = 0;  // guarded by m: the workers that started, 0 until all have tried
  hand hands[maxworkers];
};

// One worker: once the writer has said how many started, its segments in turn, each
// ending with a last block. Segment 0 is the writer's own; worker w of n takes the
// segments 1 + w, 1 + w + n, ... A block is the worker's until it passes it on, the
// writer's until the writer has written it out and counted it taken, and then the
// worker's again.
inline void *work(void *arg) {
  auto *h = static_cast<hand *>(arg);
  crew *c = h->c;
  unsigned n = 0;
  {
    std::unique_lock<std::mutex> lock(c->m);
    c->ready.wait(lock, [c] { return c->n != 0; });
    n = c->n;
  }
  sink s{h->ws->bufs[0], 0, &h->r, nullptr};
  std::uint64_t count = segments(c->pl);
  for (std::uint64_t i = 1 + h->w; i < count; i += n)
    if (!segment(c->pl, i, &s, h->ws->seg) || !pass(&s, true)) break;
  return nullptr;
}

// Starts up to n workers, as many as memory and the system allow, and tells them how many
// started; returns that number, which may be 0. Workspaces come from malloc, which only
// ever returns null when memory runs out.
inline unsigned start(crew *c, unsigned n) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return 0;
  pthread_attr_setstacksize(&attr, stacklen);
  unsigned k = 0;
  for (; k < n; k++) {
    hand *h = &c->hands[k];
    h->c = c;
    h->w = k;
    h->r.made = h->r.taken = 0;
    h->r.stop = false;
    h->ws = static_cast<workspace<depth> *>(std::malloc(sizeof(workspace<depth>)));
    if (h->ws == nullptr) break;
    h->r.bufs = h->ws->bufs;
    if (pthread_create(&h->th, &attr, work, h) != 0) {
      std::free(h->ws);
      break;
    }
  }
  pthread_attr_destroy(&attr);
  std::lock_guard<std::mutex> lock(c->m);
  c->n = k;
  c->ready.notify_all();
  return k;
}

// Tells every worker to stop, and wakes it if it waits for a free buffer.
inline void halt(crew *c) {
  for (unsigned w = 0; w < c->n; w++) {
    ring *r = &c->hands[w].r;
    std::lock_guard<std::mutex> lock(r->m);
    r->stop = true;
    r->freed.notify_one();
  }
}

// Writes the blocks of segment i out in order; false when a write failed.
[[nodiscard]] inline bool writeseg(crew *c, std::uint64_t i, output *out) {
  ring *r = &c->hands[(i - 1) % c->n].r;
  for (bool last = false; !last;) {
    slot sl{};
    {
      std::unique_lock<std::mutex> lock(r->m);
      r->filled.wait(lock, [r] { return r->made != r->taken; });
      sl = r->slots[r->taken % depth];
    }
    if (sl.len != 0 && !drain(out, sl.buf, sl.len)) return false;
    last = sl.last;
    std::lock_guard<std::mutex> lock(r->m);
    r->taken++;
    r->freed.notify_one();
  }
  return true;
}

// The crew, in static storage: relay runs on one thread at a time, and start resets what
// a run before left in it.
inline crew *thecrew() {
  static crew c;
  return &c;
}

// Lists the plan's primes to out with up to n workers, n at most maxworkers, writing
// exactly the bytes that segment after segment would give on one thread, in the same
// order. With no worker started, n 0 or none that could, the calling thread lists the
// whole: the one place that decides it. Returns false when a write failed.
//
// A failed write ends the list: the writer stops writing, halt sets stop in every ring
// and wakes each worker that waits for a free block, a worker that sees stop when it
// passes its next block on ends, and the writer joins them all before it returns.
//
// No thread waits for ever: each wait is on a condition of one ring, under that ring's
// mutex, for a state that the other side makes under the same mutex and then notifies.
// A worker waits only while its ring is full and stop is clear, and the writer takes a
// block from every ring it waits on unless it fails, when halt sets stop in every ring.
// The writer waits only for a block of a worker that has neither finished its segments
// nor been stopped, so one comes.
[[nodiscard]] inline bool relay(const plan *pl, unsigned n, output *out) {
  crew *c = thecrew();
  c->pl = pl;
  c->n = 0;
  unsigned k = start(c, n);
  if (k == 0) return listdirect(pl, 0, segments(pl), out);
  // Segment 0 is the writer's own, so the first primes never wait for a worker.
  bool ok = listdirect(pl, 0, 1, out);
  for (std::uint64_t i = 1; ok && i < segments(pl); i++) ok = writeseg(c, i, out);
  if (!ok) halt(c);
  for (unsigned w = 0; w < k; w++) {
    pthread_join(c->hands[w].th, nullptr);
    std::free(c->hands[w].ws);
  }
  return ok;
}

}  // namespace primes
