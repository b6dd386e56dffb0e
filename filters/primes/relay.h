// The count-down on several threads: workers sieve and write out segments side by side,
// and one writer hands their output over in the order of the segments.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "list.h"

// Hands n bytes at buf over to where ctx says; returns 0 when the output cannot go on.
using putfn = int (*)(void *ctx, const char *buf, std::size_t n);

constexpr unsigned maxworkers = 24;        // each takes about 1.1 MB, so memory stays below 32 MB
constexpr std::uint32_t depth = 16;        // pieces of output a worker may have waiting
constexpr std::size_t piecelen = 1 << 16;  // the bytes of one piece

struct piece {
  const char *buf;
  std::size_t len;
  int last;  // the last piece of its segment
};

// One worker's pieces, from the worker to the writer in order: made counts the pieces
// handed over, taken those written, and both only grow, by 1 at a time; when the writer
// stops, taken grows once more to wake the worker.
struct alignas(64) ring {
  std::atomic<std::uint32_t> made;
  std::atomic<std::uint32_t> taken;
  piece pieces[depth];
};

struct crew {
  const plan *pl;
  ring *rings;
  unsigned n;  // workers; worker w takes the segments 1 + w, 1 + w + n, 1 + w + 2n, ...
  std::atomic<int> stop;
};

// What a worker's sink points to.
struct post {
  crew *c;
  ring *r;
  char (*bufs)[piecelen];
};

// Puts the worker's current piece in its ring and waits until the next one is free; returns
// 0 once the writer has stopped.
inline int handover(sink *s, int last) {
  auto *p = static_cast<post *>(s->ctx);
  std::uint32_t m = p->r->made.load(std::memory_order_relaxed);
  p->r->pieces[m % depth] = {s->buf, s->used, last};
  p->r->made.store(m + 1, std::memory_order_release);
  p->r->made.notify_one();
  for (;;) {
    if (p->c->stop.load()) return 0;
    std::uint32_t t = p->r->taken.load(std::memory_order_acquire);
    if (m + 1 - t < depth) break;
    p->r->taken.wait(t);
  }
  s->buf = p->bufs[(m + 1) % depth];
  s->used = 0;
  return 1;
}

inline int handpiece(sink *s) { return handover(s, 0); }

// One worker: its segments in turn, each ending with a last piece. Its pieces live on its
// own stack, so it returns only when the writer has written them all or has stopped.
inline void work(crew *c, unsigned w) {
  char bufs[depth][piecelen];
  post p{c, &c->rings[w], bufs};
  sink s{bufs[0], 0, piecelen, handpiece, &p};
  std::uint64_t n = segments(c->pl);
  for (std::uint64_t i = 1 + w; i < n && c->stop.load() == 0; i += c->n)
    if (!segment(c->pl, i, &s) || !handover(&s, 1)) return;
  for (;;) {
    if (c->stop.load()) return;
    std::uint32_t t = p.r->taken.load(std::memory_order_acquire);
    if (t == p.r->made.load(std::memory_order_relaxed)) return;
    p.r->taken.wait(t);
  }
}

// Starts the workers into th. A thread of its own does it, so that the writer can hand the
// first segments over while the last workers are still starting.
inline void start(crew *c, std::thread *th) {
  for (unsigned w = 0; w < c->n; w++) th[w] = std::thread(work, c, w);
}

// Wakes every worker and tells it to stop: taken changes, so that a worker waiting on it
// wakes, and then it sees stop.
inline void halt(crew *c) {
  c->stop.store(1);
  for (unsigned w = 0; w < c->n; w++) {
    c->rings[w].taken.fetch_add(1);
    c->rings[w].taken.notify_all();
  }
}

// Writes the pieces of segment i in order; returns 0 when put failed.
inline int writeseg(crew *c, std::uint64_t i, putfn put, void *ctx) {
  ring *r = &c->rings[(i - 1) % c->n];
  for (int last = 0; last == 0;) {
    std::uint32_t t = r->taken.load(std::memory_order_relaxed);
    for (std::uint32_t m; (m = r->made.load(std::memory_order_acquire)) == t;) r->made.wait(m);
    piece pc = r->pieces[t % depth];
    if (pc.len != 0 && put(ctx, pc.buf, pc.len) == 0) return 0;
    last = pc.last;
    r->taken.store(t + 1, std::memory_order_release);
    r->taken.notify_one();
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

// Lists the plan's primes through put with n workers, n from 1 to maxworkers, giving put
// exactly the bytes that segment after segment would give it on one thread, in the same
// order. Returns 0 when put failed; either way every worker has ended by then. The threads
// are the program's only use of the heap: std::thread keeps its start state there.
inline int relay(const plan *pl, unsigned n, putfn put, void *ctx) {
  ring rings[maxworkers];
  crew c{pl, rings, n, {0}};
  for (unsigned w = 0; w < n; w++) {
    rings[w].made.store(0);
    rings[w].taken.store(0);
  }
  std::thread th[maxworkers];
  std::thread starter(start, &c, th);
  // The first segment is the writer's own, so the first primes never wait for a worker.
  char out[piecelen];
  direct d{put, ctx};
  sink s{out, 0, piecelen, handdirect, &d};
  int ok = segment(pl, 0, &s) && handdirect(&s);
  for (std::uint64_t i = 1; ok != 0 && i < segments(pl); i++) ok = writeseg(&c, i, put, ctx);
  if (ok == 0) halt(&c);
  starter.join();
  for (unsigned w = 0; w < n; w++) th[w].join();
  return ok;
}

// The same on the calling thread alone: out gathers the output before it goes to put.
inline int alone(const plan *pl, putfn put, void *ctx) {
  char out[piecelen];
  direct d{put, ctx};
  sink s{out, 0, piecelen, handdirect, &d};
  for (std::uint64_t i = 0; i < segments(pl); i++)
    if (!segment(pl, i, &s) || !handdirect(&s)) return 0;
  return 1;
}
