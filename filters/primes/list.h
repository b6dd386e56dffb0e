// The count-down's segments: where each lies, and its primes written out largest first, as
// "%lld\t" would write them.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "prime.h"
#include "sieve.h"

namespace primes {

// Where a segment's output goes: it gathers in buf, and send hands buf[0..used) over when
// fewer than room bytes are left, sets used to 0 and may change buf; send returns 0 when
// the output cannot go on.
struct sink {
  char *buf;
  std::size_t used;
  std::size_t cap;
  int (*send)(sink *s);
  void *ctx;
};
constexpr std::size_t room = 32;  // one number and its tab, with the slack of 8-byte stores

// "00", "01", ..., "99" as 16-bit words: a number is written two digits at a time.
constexpr std::array<std::uint16_t, 100> pairs = [] {
  std::array<std::uint16_t, 100> d{};
  for (std::uint16_t i = 0; i < 100; i++)
    d[i] = static_cast<std::uint16_t>(('0' + i / 10) | ('0' + i % 10) << 8);
  return d;
}();

// "000", "001", ..., "999" in the low three bytes of 32-bit words: the last six digits of a
// number take two of them, one division fewer than three pairs.
constexpr std::array<std::uint32_t, 1000> triples = [] {
  std::array<std::uint32_t, 1000> d{};
  for (std::uint32_t i = 0; i < 1000; i++)
    d[i] = ('0' + i / 100) | ('0' + i / 10 % 10) << 8 | ('0' + i % 10) << 16;
  return d;
}();

// 10^t for t from 0 to 19.
constexpr std::array<std::uint64_t, 20> tens = [] {
  std::array<std::uint64_t, 20> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); i++) t[i] = t[i - 1] * 10;
  return t;
}();

// Writes the digits of v, at least 1, at out and returns how many. The length comes first,
// from the bit length of v (1233 / 4096 is just above the decimal logarithm of 2), so the
// digits go straight to their places.
inline std::size_t digits(char *out, std::uint64_t v) {
  auto t = static_cast<std::size_t>((64 - std::countl_zero(v)) * 1233 >> 12);
  std::size_t len = t + 1 - (v < tens[t]);
  char *p = out + len;
  for (; v >= 100; v /= 100) {
    p -= 2;
    memcpy(p, &pairs[v % 100], 2);
  }
  if (v >= 10)
    memcpy(p - 2, &pairs[v], 2);
  else
    p[-1] = static_cast<char>('0' + v);
  return len;
}

// The leading digits that every number from low to low + 10^6 - 1 shares; numbers below
// 10^6, where low is 0, are written whole.
struct lead {
  std::uint64_t low;
  std::size_t len;
  char d[16];
};
constexpr std::uint32_t million = 1000000;

inline void setlead(lead *l, std::uint64_t v) {
  std::uint64_t h = v / million;
  l->low = h * million;
  l->len = h != 0 ? digits(l->d, h) : 0;
}

// Appends v and a tab to out, which has room bytes, and returns how many were written:
// the leading digits are copied, and the last six, with the tab, made in one 8-byte store.
inline std::size_t put(char *out, lead *l, std::uint64_t v) {
  if (v - l->low >= million) setlead(l, v);
  if (l->low == 0) {
    std::size_t n = digits(out, v);
    out[n] = '\t';
    return n + 1;
  }
  memcpy(out, l->d, sizeof l->d);
  auto r = static_cast<std::uint32_t>(v - l->low);
  std::uint64_t w =
      triples[r / 1000] | std::uint64_t{triples[r % 1000]} << 24 | std::uint64_t{'\t'} << 48;
  memcpy(out + l->len, &w, 8);
  return l->len + 7;
}

// One segment of the count-down: len bytes of the sieve from byte b on, and whether each
// number the sieve leaves still has to pass pr.
struct span {
  std::uint64_t b;
  std::uint32_t len;
  int test;
};

// The bytes a segment's sieve takes: the longest segment, and the one byte more for the
// misses of the large sieving primes.
constexpr std::uint32_t seglen = biglen + 1;

[[nodiscard]] inline std::uint64_t segments(const plan *pl) { return pl->nsmall + pl->nbig; }

// Segment i, counted from the top down.
[[nodiscard]] inline span locate(const plan *pl, std::uint64_t i) {
  if (i < pl->nsmall)
    return {pl->low / 30 + (pl->nsmall - 1 - i) * smalllen, smalllen, pl->smalltest};
  return {(pl->nbig - 1 - (i - pl->nsmall)) * biglen, biglen, 0};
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
// returns 0 when the output stopped.
[[nodiscard]] inline int emit(sink *s, lead *l, std::uint64_t v) {
  if (s->used > s->cap - room && s->send(s) == 0) return 0;
  s->used += put(s->buf + s->used, l, v);
  return 1;
}

// Writes the primes of segment i of the plan to s, largest first, the last segment ending
// with 5, 3 and 2, sieving in seg, which has seglen bytes; returns 0 when the output
// stopped.
[[nodiscard]] inline int segment(const plan *pl, std::uint64_t i, sink *s, unsigned char *seg) {
  span sp = locate(pl, i);
  std::uint64_t hi = 30 * (sp.b + sp.len) - 1;
  std::uint32_t n = needed(pl, hi < pl->top ? hi : pl->top);
  if (sp.test && n > pl->ntest) n = pl->ntest;
  if (n > pl->ntest) settle(pl);
  sieve(seg, sp.len, sp.b, pl, n);
  lead l{};
  setlead(&l, hi < pl->top ? hi : pl->top);
  for (std::uint32_t w = sp.len / 8; w-- > 0;) {
    std::uint64_t flags = 0;
    memcpy(&flags, seg + std::size_t{8} * w, 8);
    std::uint64_t base = 30 * (sp.b + std::uint64_t{8} * w);
    while (flags != 0) {
      int k = 63 - std::countl_zero(flags);
      flags ^= std::uint64_t{1} << k;
      std::uint64_t v = base + wordoff[static_cast<std::size_t>(k)];
      if (sp.test && !pr(static_cast<long long>(v))) continue;
      if (!emit(s, &l, v)) return 0;
    }
  }
  if (sp.b == 0)
    for (std::uint64_t v : {5, 3, 2})
      if (v <= pl->top && !emit(s, &l, v)) return 0;
  return 1;
}

}  // namespace primes
