// The count-down on several threads: workers sieve and write out segments side by side,
// and one writer hands their output over in the order of the segments.
#pragma once

#include <pthread.h>

#include <bit>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

#include "list.h"

namespace primes {

// Hands n bytes at buf over to where ctx says; returns 0 when the output cannot go on.
using putfn = int (*)(void *ctx, const char *buf, std::size_t n);

constexpr unsigned maxworkers = 24;        // each takes about 1.1 MB, so memory stays below 32 MB
constexpr std::uint32_t depth = 16;        // pieces of output a worker may have waiting
constexpr std::size_t piecelen = 1 << 16;  // the bytes of one piece
// A ring's counters wrap at 2^32, and the piece of count m stays at m % depth across it.
static_assert(std::has_single_bit(depth));
// The workers for cpus CPUs: one each, up to maxworkers.
[[nodiscard]] constexpr unsigned workers(unsigned cpus) {
  return cpus < maxworkers ? cpus : maxworkers;
}

// A worker's frames are small, since its buffers are on the heap; the size is fixed, so
// that RLIMIT_STACK, which decides the default, can neither break nor bloat the threads.
constexpr std::size_t stacklen = std::size_t{256} << 10;

// What one thread lists with: its pieces of output and its sieve.
struct workspace {
  char bufs[depth][piecelen];
  unsigned char seg[seglen];
};

struct piece {
  const char *buf;
  std::size_t len;
  int last;  // the last piece of its segment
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
  int stop = 0;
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
// returns 0 once the writer has stopped.
inline int handover(sink *s, int last) {
  auto *h = static_cast<hand *>(s->ctx);
  ring *r = &h->r;
  std::unique_lock<std::mutex> lock(r->m);
  r->pieces[r->made % depth] = {s->buf, s->used, last};
  r->made++;
  r->filled.notify_one();
  r->freed.wait(lock, [r] { return r->stop != 0 || r->made - r->taken < depth; });
  s->buf = h->ws->bufs[r->made % depth];
  s->used = 0;
  return r->stop == 0;
}

inline int handpiece(sink *s) { return handover(s, 0); }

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
    if (!segment(c->pl, i, &s, h->ws->seg) || !handover(&s, 1)) break;
  return nullptr;
}

// Starts up to n workers, as many as memory and the system allow, and tells them how many
// started; returns that number, which may be 0.
inline unsigned start(crew *c, unsigned n) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return 0;
  pthread_attr_setstacksize(&attr, stacklen);
  unsigned k = 0;
  for (; k < n; k++) {
    hand *h = &c->hands[k];
    h->c = c;
    h->w = k;
    h->ws = new (std::nothrow) workspace;
    if (h->ws == nullptr) break;
    if (pthread_create(&h->th, &attr, work, h) != 0) {
      delete h->ws;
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
    r->stop = 1;
    r->freed.notify_one();
  }
}

// Writes the pieces of segment i in order; returns 0 when put failed.
inline int writeseg(crew *c, std::uint64_t i, putfn put, void *ctx) {
  ring *r = &c->hands[(i - 1) % c->n].r;
  for (int last = 0; last == 0;) {
    piece pc{};
    {
      std::unique_lock<std::mutex> lock(r->m);
      r->filled.wait(lock, [r] { return r->made != r->taken; });
      pc = r->pieces[r->taken % depth];
    }
    if (pc.len != 0 && put(ctx, pc.buf, pc.len) == 0) return 0;
    last = pc.last;
    std::lock_guard<std::mutex> lock(r->m);
    r->taken++;
    r->freed.notify_one();
  }
  return 1;
}

// A sink that hands its output straight to put, on the calling thread.
struct direct {
  putfn put;
  void *ctx;
};

inline int handdirect(sink *s) {
  auto *d = static_cast<direct *>(s->ctx);
  if (d->put(d->ctx, s->buf, s->used) == 0) return 0;
  s->used = 0;
  return 1;
}

// The calling thread's own buffers, in static storage: it lists with them on its own, or
// segment 0 when workers list the rest.
inline workspace *own() {
  static workspace ws;
  return &ws;
}

// Lists the segments from from on, up to but not including to, through put on the calling
// thread.
inline int listown(plan *pl, std::uint64_t from, std::uint64_t to, putfn put, void *ctx) {
  workspace *ws = own();
  direct d{put, ctx};
  sink s{ws->bufs[0], 0, piecelen, handdirect, &d};
  for (std::uint64_t i = from; i < to; i++)
    if (!segment(pl, i, &s, ws->seg) || !handdirect(&s)) return 0;
  return 1;
}

// The whole list on the calling thread alone.
inline int alone(plan *pl, putfn put, void *ctx) { return listown(pl, 0, segments(pl), put, ctx); }

// Lists the plan's primes through put with up to n workers, n from 1 to maxworkers, giving
// put exactly the bytes that segment after segment would give it on one thread, in the
// same order; with no worker started, the calling thread lists alone. Returns 0 when put
// failed; either way every worker has ended by then.
//
// No thread waits for ever: each wait is on a condition of one ring, under that ring's
// mutex, for a state that the other side makes under the same mutex and then notifies.
// A worker waits only while its ring is full and stop is clear, and the writer takes a
// piece from every ring it waits on unless it fails, when halt sets stop in every ring.
// The writer waits only for a piece of a worker that has neither finished its segments
// nor been stopped, so one comes.
inline int relay(plan *pl, unsigned n, putfn put, void *ctx) {
  auto *c = new (std::nothrow) crew;
  if (c == nullptr) return alone(pl, put, ctx);
  c->pl = pl;
  unsigned k = start(c, n);
  int ok = 0;
  if (k == 0) {
    ok = alone(pl, put, ctx);
  } else {
    // Segment 0 is the writer's own, so the first primes never wait for a worker.
    ok = listown(pl, 0, 1, put, ctx);
    for (std::uint64_t i = 1; ok != 0 && i < segments(pl); i++) ok = writeseg(c, i, put, ctx);
    if (ok == 0) halt(c);
    for (unsigned w = 0; w < k; w++) {
      pthread_join(c->hands[w].th, nullptr);
      delete c->hands[w].ws;
    }
  }
  delete c;
  return ok;
}

}  // namespace primes
