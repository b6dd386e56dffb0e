// The count-down's segments: where each lies, and the driver that sieves one, tests what
// the sieve leaves where it must, and hands the primes to the formatter, largest first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "format.h"
#include "prime.h"
#include "sieve.h"
#include "sink.h"

namespace primes {

// One segment of the count-down: len bytes of the sieve from byte b on, and whether each
// number the sieve leaves still has to pass pr.
struct span {
  std::uint64_t b;
  std::uint32_t len;
  bool test;
};

// The bytes a segment's sieve takes: the longest segment, and the one byte more for the
// misses of the large sieving primes.
constexpr std::uint32_t seglen = biglen + 1;

[[nodiscard]] inline std::uint64_t segments(const plan *pl) { return pl->nsmall + pl->nbig; }

// Segment i, counted from the top down.
[[nodiscard]] inline span locate(const plan *pl, std::uint64_t i) {
  if (i < pl->nsmall)
    return {pl->low / 30 + (pl->nsmall - 1 - i) * smalllen, smalllen, pl->smalltest};
  std::uint64_t b = (pl->nbig - 1 - (i - pl->nsmall)) * biglen;
  return {b, biglen, 30 * (b + biglen) > pl->sure};
}

// How many sieving primes have a square not above hi.
[[nodiscard]] inline std::uint32_t needed(const plan *pl, std::uint64_t hi) {
  std::uint32_t lo = 0, n = pl->np;
  while (lo < n) {
    std::uint32_t mid = lo + (n - lo) / 2;
    if (std::uint64_t{pl->odd[mid]} * pl->odd[mid] <= hi)
      lo = mid + 1;
    else
      n = mid;
  }
  return lo;
}

// Appends a number and its tab to s, handing the output over first when it is full;
// false when the output stopped.
[[nodiscard]] inline bool emit(sink *s, prefix *l, std::uint64_t v) {
  if (s->used > blocklen - putmax && !pass(s, false)) return false;
  s->used += put(s->buf + s->used, l, v);
  return true;
}

// Writes the primes of segment i of the plan to s, largest first, the bottom segment
// ending with 5, 3 and 2, sieving in seg, which has seglen bytes; false when the output
// stopped. The segment's last block stays in s.
[[nodiscard]] inline bool segment(const plan *pl, std::uint64_t i, sink *s, unsigned char *seg) {
  span part = locate(pl, i);
  std::uint64_t hi = 30 * (part.b + part.len) - 1;
  std::uint32_t n = needed(pl, hi < pl->top ? hi : pl->top);
  if (part.test && n > pl->ntest) n = pl->ntest;
  sieve(seg, part.len, part.b, pl, n);
  prefix l{};
  setprefix(&l, hi < pl->top ? hi : pl->top);
  for (std::uint32_t w = part.len / 8; w-- > 0;) {
    std::uint64_t flags = word(seg + std::size_t{8} * w);
    std::uint64_t base = 30 * (part.b + std::uint64_t{8} * w);
    while (flags != 0) {
      int k = 63 - std::countl_zero(flags);
      flags ^= std::uint64_t{1} << k;
      std::uint64_t v = base + wordoff[static_cast<std::size_t>(k)];
      if (part.test && !pr(static_cast<long long>(v))) continue;
      if (!emit(s, &l, v)) return false;
    }
  }
  if (part.b == 0)
    for (std::uint64_t v : {5, 3, 2})
      if (v <= pl->top && !emit(s, &l, v)) return false;
  return true;
}

}  // namespace primes
