// The count-down on the calling thread, straight to the output: the whole list where no
// worker runs, else segment 0 while the workers list the rest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "list.h"
#include "sink.h"

namespace primes {

// What a lister lists with: blocks of output, filled one after another, and its sieve.
template <std::size_t blocks>
struct workspace {
  char bufs[blocks][blocklen];
  unsigned char seg[seglen];
};

// The calling thread's workspace, in static storage: one block, written out before it is
// filled again.
inline workspace<1> *directspace() {
  static workspace<1> ws;
  return &ws;
}

// Lists the segments from from on, up to but not including to, straight to out.
[[nodiscard]] inline bool listdirect(const plan *pl, std::uint64_t from, std::uint64_t to,
                                     output *out) {
  workspace<1> *ws = directspace();
  sink s{ws->bufs[0], 0, nullptr, out};
  for (std::uint64_t i = from; i < to; i++)
    if (!segment(pl, i, &s, ws->seg) || !pass(&s, true)) return false;
  return true;
}

}  // namespace primes
