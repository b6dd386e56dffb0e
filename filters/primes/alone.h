// The count-down on the calling thread: the whole list alone, or segment 0 while workers
// list the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "list.h"
#include "sink.h"

namespace primes {

// One block, written out before it is filled again, and its sieve.
struct solo {
  char buf[blocklen];
  unsigned char seg[seglen];
};

// The calling thread's buffers, in static storage.
inline solo *own() {
  static solo ws;
  return &ws;
}

// Lists the segments from from on, up to but not including to, straight to out.
[[nodiscard]] inline bool listown(const plan *pl, std::uint64_t from, std::uint64_t to,
                                  output *out) {
  solo *ws = own();
  sink s{ws->buf, 0, nullptr, out};
  for (std::uint64_t i = from; i < to; i++)
    if (!segment(pl, i, &s, ws->seg) || !pass(&s, true)) return false;
  return true;
}

}  // namespace primes
