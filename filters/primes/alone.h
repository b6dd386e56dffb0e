// The count-down on the calling thread: its own buffers, and the sink that drains them
// straight to the output. It lists the whole list alone, or segment 0 while workers list
// the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "list.h"

namespace primes {

// Hands n bytes at buf over to where ctx says; false when the output cannot go on.
using drainfn = bool (*)(void *ctx, const char *buf, std::size_t n);

constexpr std::size_t piecelen = 1 << 16;  // the bytes of one piece of output

// What the calling thread lists with: one piece, drained before it is filled again, and
// its sieve.
struct solo {
  char buf[piecelen];
  unsigned char seg[seglen];
};

// The calling thread's buffers, in static storage.
inline solo *own() {
  static solo ws;
  return &ws;
}

// A sink that drains its output on the calling thread.
struct direct {
  drainfn drain;
  void *ctx;
};

inline bool handdirect(sink *s) {
  auto *d = static_cast<direct *>(s->ctx);
  if (!d->drain(d->ctx, s->buf, s->used)) return false;
  s->used = 0;
  return true;
}

// Lists the segments from from on, up to but not including to, through drain on the
// calling thread.
inline bool listown(plan *pl, std::uint64_t from, std::uint64_t to, drainfn drain, void *ctx) {
  solo *ws = own();
  direct d{drain, ctx};
  sink s{ws->buf, 0, piecelen, handdirect, &d};
  for (std::uint64_t i = from; i < to; i++)
    if (!segment(pl, i, &s, ws->seg) || !handdirect(&s)) return false;
  return true;
}

// The whole list on the calling thread alone.
inline bool alone(plan *pl, drainfn drain, void *ctx) {
  return listown(pl, 0, segments(pl), drain, ctx);
}

}  // namespace primes
