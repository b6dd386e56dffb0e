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

#include "alone.h"
#include "list.h"

namespace primes {

constexpr unsigned maxworkers = 24;  // a full crew keeps the list's memory below budget
constexpr std::uint32_t depth = 16;  // pieces of output a worker may have waiting
// A ring's counters wrap at 2^32, and the piece of count m stays at m % depth across it.
static_assert(std::has_single_bit(depth));

// A worker's frames are small, since its buffers are on the heap; the size is fixed, so
// that RLIMIT_STACK, which decides the default, can neither break nor bloat the threads.
constexpr std::size_t stacklen = std::size_t{256} << 10;

// What one worker lists with: its pieces of output and its sieve.
struct workspace {
  char bufs[depth][piecelen];
  unsigned char seg[seglen];
};

// The memory one worker may come to take, its stack touched to the end.
constexpr std::uint64_t perworker = sizeof(workspace) + stacklen;

// The workers for a list of segs segments, with cpus CPUs and room bytes of memory to
// spare: one for each CPU, up to maxworkers, none more than the segments after the
// writer's own, and no more than room holds.
[[nodiscard]] constexpr unsigned workers(unsigned cpus, std::uint64_t segs, std::uint64_t room) {
  std::uint64_t n = cpus < maxworkers ? cpus : maxworkers;
  std::uint64_t rest = segs > 0 ? segs - 1 : 0;
  if (rest < n) n = rest;
  if (room / perworker < n) n = room / perworker;
  return static_cast<unsigned>(n);
}

struct piece {
  const char *buf;
  std::size_t len;
  bool last;  // the last piece of its segment
};

// One worker's pieces, from the worker to the writer in order. Everything in it but the
// pieces' bytes is guarded by m: made counts the pieces handed over, taken those written,
// and stop is set once, when the writer gives up.
struct ring {
  std::mutex m;
  std::condition_variable filled;  // made grew
  std::condition_variable freed;   // taken grew, or stop was set
  std::uint32_t made = 0;
  std::uint32_t taken = 0;
  bool stop = false;
  piece pieces[depth];
};

struct crew;

// A worker: its number, its ring, its buffers and its thread.
struct hand {
  crew *c;
  unsigned w;
  ring r;
  workspace *ws;
  pthread_t th;
};

struct crew {
  plan *pl;
  std::mutex m;
  std::condition_variable ready;
  unsigned n = 0;  // guarded by m: the workers that started, 0 until all have tried
  hand hands[maxworkers];
};

// Puts the worker's current piece in its ring and waits until the next buffer is free;
// false once the writer has stopped.
inline bool handover(sink *s, bool last) {
  auto *h = static_cast<hand *>(s->ctx);
  ring *r = &h->r;
  std::unique_lock<std::mutex> lock(r->m);
  r->pieces[r->made % depth] = {s->buf, s->used, last};
  r->made++;
  r->filled.notify_one();
  r->freed.wait(lock, [r] { return r->stop || r->made - r->taken < depth; });
  s->buf = h->ws->bufs[r->made % depth];
  s->used = 0;
  return !r->stop;
}

inline bool handpiece(sink *s) { return handover(s, false); }

// One worker: once the writer has said how many started, its segments in turn, each
// ending with a last piece. Worker w of n takes the segments 1 + w, 1 + w + n, ...
inline void *work(void *arg) {
  auto *h = static_cast<hand *>(arg);
  crew *c = h->c;
  unsigned n = 0;
  {
    std::unique_lock<std::mutex> lock(c->m);
    c->ready.wait(lock, [c] { return c->n != 0; });
    n = c->n;
  }
  sink s{h->ws->bufs[0], 0, piecelen, handpiece, h};
  std::uint64_t count = segments(c->pl);
  for (std::uint64_t i = 1 + h->w; i < count; i += n)
    if (!segment(c->pl, i, &s, h->ws->seg) || !handover(&s, true)) break;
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
    h->ws = static_cast<workspace *>(std::malloc(sizeof(workspace)));
    if (h->ws == nullptr) break;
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

// Drains the pieces of segment i in order; false when drain failed.
inline bool writeseg(crew *c, std::uint64_t i, drainfn drain, void *ctx) {
  ring *r = &c->hands[(i - 1) % c->n].r;
  for (bool last = false; !last;) {
    piece pc{};
    {
      std::unique_lock<std::mutex> lock(r->m);
      r->filled.wait(lock, [r] { return r->made != r->taken; });
      pc = r->pieces[r->taken % depth];
    }
    if (pc.len != 0 && !drain(ctx, pc.buf, pc.len)) return false;
    last = pc.last;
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

// Lists the plan's primes through drain with up to n workers, n from 1 to maxworkers,
// giving drain exactly the bytes that segment after segment would give it on one thread,
// in the same order; with no worker started, the calling thread lists alone. Returns
// false when drain failed; either way every worker has ended by then.
//
// No thread waits for ever: each wait is on a condition of one ring, under that ring's
// mutex, for a state that the other side makes under the same mutex and then notifies.
// A worker waits only while its ring is full and stop is clear, and the writer takes a
// piece from every ring it waits on unless it fails, when halt sets stop in every ring.
// The writer waits only for a piece of a worker that has neither finished its segments
// nor been stopped, so one comes.
inline bool relay(plan *pl, unsigned n, drainfn drain, void *ctx) {
  crew *c = thecrew();
  c->pl = pl;
  c->n = 0;
  unsigned k = start(c, n);
  if (k == 0) return alone(pl, drain, ctx);
  // Segment 0 is the writer's own, so the first primes never wait for a worker.
  bool ok = listown(pl, 0, 1, drain, ctx);
  for (std::uint64_t i = 1; ok && i < segments(pl); i++) ok = writeseg(c, i, drain, ctx);
  if (!ok) halt(c);
  for (unsigned w = 0; w < k; w++) {
    pthread_join(c->hands[w].th, nullptr);
    std::free(c->hands[w].ws);
  }
  return ok;
}

}  // namespace primes
