// The segment sieve behind the prime lister's count-down: one bit for each number prime to
// 30, the sieving primes and their offsets, and the plan that every segment shares.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "prime.h"

namespace primes {

// Bit j of byte b stands for 30b + residue[j]: the eight numbers in each 30 that 2, 3 and 5 do
// not divide.
constexpr std::uint32_t residue[8] = {1, 7, 11, 13, 17, 19, 23, 29};

// The bit of a number prime to 30 within its byte, by the number modulo 30.
constexpr std::array<unsigned char, 30> bitof = [] {
  std::array<unsigned char, 30> b{};
  for (unsigned char j = 0; j < 8; j++) b[residue[j]] = j;
  return b;
}();

// The multiples of 7, 11, 13 and 17 repeat every 17017 bytes; copying them into a segment
// saves crossing off the densest primes one at a time.
constexpr std::uint32_t patlen = 7 * 11 * 13 * 17;
constexpr std::uint32_t patprimes[] = {7, 11, 13, 17};

// Bytes per segment: 32 KiB fits the first-level cache and spans 983040 numbers. The
// list starts with segments of 512 bytes, and keeps to them above 2^40, where each number
// the sieve leaves still needs pr, so that the first primes come at once.
constexpr std::uint32_t biglen = 1 << 15;
constexpr std::uint32_t smalllen = 1 << 9;
constexpr std::uint64_t bigspan = std::uint64_t{30} * biglen;
constexpr std::uint64_t smallspan = std::uint64_t{30} * smalllen;
// Sieving with the primes below 2^20 settles every number below 2^40; above it the primes
// below 2^16 take out most composites and pr decides the rest. Where memory is short the
// sieve keeps to the primes below 2^16 everywhere, and pr decides from 2^32 on.
constexpr std::uint32_t baselim = 1 << 20;
constexpr std::uint32_t nsieving = 82024;  // the odd primes below 2^20
constexpr std::uint32_t testlim = 1 << 16;
constexpr std::uint32_t ntesting = 6541;  // the odd primes below 2^16
constexpr std::uint64_t sievetop = std::uint64_t{baselim} * baselim;
// The largest multiple of a big segment's span not above 2^40: the big segments below it
// are sieved completely, and the small ones from it on are tested by pr.
constexpr std::uint64_t cut = sievetop / bigspan * bigspan;
static_assert(biglen % smalllen == 0 && smalllen % 8 == 0);

// A sieving prime p, and for each bit j the byte, counted from byte 0 and modulo p, of the
// first number of that bit that p divides.
struct sieving {
  std::uint32_t p;
  std::uint32_t at[8];
};

// What every segment needs, made once: the range, the sieving primes and the pattern.
struct plan {
  std::uint64_t top;         // the largest number listed, at least 2
  std::uint64_t low;         // where the small segments start, a multiple of a big span
  std::uint64_t nsmall;      // small segments, from low up to top
  std::uint64_t nbig;        // big segments, below low
  bool smalltest;            // whether pr decides what the small segments' sieve leaves
  std::uint64_t sure;        // the big segments' sieve settles every number below it
  const std::uint32_t *odd;  // the odd primes from 19 up to the square root of top
  const sieving *sp;         // the same with their offsets
  std::uint32_t np;          // how many
  std::uint32_t ntest;       // how many of them lie below testlim
  const unsigned char *pat;  // patlen bytes, the pattern of patprimes
};

// A plan and the tables it points into, which makeplan fills and everyone else only reads.
struct tables {
  plan pl;
  std::uint32_t odd[nsieving];
  sieving sp[nsieving];
  unsigned char pat[patlen];
};

// For p modulo 30, the t below 30 that makes 1 + p * t a multiple of 30.
constexpr std::array<unsigned char, 30> invstep = [] {
  std::array<unsigned char, 30> t{};
  for (std::uint32_t c : residue)
    for (unsigned char k = 0; k < 30; k++)
      if ((1 + c * k) % 30 == 0) t[c] = k;
  return t;
}();

// The byte, counted from 0 and modulo odd p above 5, of the first number of bit j that p
// divides: 30x + residue[j] = 0 modulo p, so x = -residue[j] / 30, where 1 / 30 is
// (1 + p * t) / 30. The residues step up by 6, 4 or 2, so each product with 1 / 30
// follows from the one before by an addition modulo p.
[[nodiscard]] inline sieving sievingprime(std::uint32_t p) {
  auto inv = (1 + p * std::uint32_t{invstep[p % 30]}) / 30;  // below p, as the t is below 30
  auto add = [p](std::uint32_t a, std::uint32_t b) { return a >= p - b ? a - (p - b) : a + b; };
  std::uint32_t by[7];  // by[k] is k / 30 modulo p
  by[0] = 0;
  for (int k = 1; k < 7; k++) by[k] = add(by[k - 1], inv);
  sieving s{p, {}};
  for (std::uint32_t j = 0, m = inv; j < 8; j++) {
    s.at[j] = m == 0 ? 0 : p - m;
    if (j < 7) m = add(m, by[residue[j + 1] - residue[j]]);
  }
  return s;
}

// Fills pat with the bits of the numbers that patprimes do not divide.
inline void pattern(unsigned char *pat) {
  memset(pat, 0xff, patlen);
  for (std::uint32_t p : patprimes) {
    sieving s = sievingprime(p);
    for (int j = 0; j < 8; j++)
      for (std::uint32_t x = s.at[j]; x < patlen; x += p)
        pat[x] &= static_cast<unsigned char>(~(1u << j));
  }
}

// Clears in seg the bits of the numbers that sp[0..n) divide; seg holds len bytes from
// byte b on, and one more for the misses of the primes from len on. Those hit each bit at
// most once, so they store without a branch: one that goes either way costs more.
inline void cross(unsigned char *seg, std::uint32_t len, std::uint64_t b, const sieving *sp,
                  std::uint32_t n) {
  for (std::uint32_t i = 0; i < n; i++) {
    std::uint32_t p = sp[i].p;
    // Below 2^32 the division takes the shorter 32-bit instruction.
    auto m = b >> 32 == 0 ? static_cast<std::uint32_t>(b) % p : static_cast<std::uint32_t>(b % p);
    for (int j = 0; j < 8; j++) {
      std::uint32_t x = sp[i].at[j] >= m ? sp[i].at[j] - m : sp[i].at[j] + p - m;
      auto keep = static_cast<unsigned char>(~(1u << j));
      if (p >= len) {
        seg[x < len ? x : len] &= keep;
      } else {
        // Four crossings a round, so that the loop's own step and test come a quarter
        // as often.
        for (std::uint32_t p4 = 4 * p; x + 3 * p < len; x += p4) {
          seg[x] &= keep;
          seg[x + p] &= keep;
          seg[x + 2 * p] &= keep;
          seg[x + 3 * p] &= keep;
        }
        for (; x < len; x += p) seg[x] &= keep;
      }
    }
  }
}

// Sets the bit of each prime below 30 * len that the pattern or the sieve took out, and
// clears that of 1; for the bottom segment, whose first byte is b == 0.
inline void bottom(unsigned char *seg, std::uint32_t len, const sieving *sp, std::uint32_t n) {
  seg[0] &= 0xfe;
  for (std::uint32_t p : patprimes) seg[p / 30] |= static_cast<unsigned char>(1u << bitof[p % 30]);
  for (std::uint32_t i = 0; i < n && sp[i].p < 30 * len; i++)
    seg[sp[i].p / 30] |= static_cast<unsigned char>(1u << bitof[sp[i].p % 30]);
}

// Clears the bits of the numbers above top in seg, which holds len bytes from byte b on.
inline void clip(unsigned char *seg, std::uint32_t len, std::uint64_t b, std::uint64_t top) {
  if (top >= 30 * (b + len)) return;
  if (top / 30 < b) {
    memset(seg, 0, len);
    return;
  }
  auto x = static_cast<std::uint32_t>(top / 30 - b);
  memset(seg + x + 1, 0, len - x - 1);
  for (int j = 0; j < 8; j++)
    if (30 * (b + x) + residue[j] > top) seg[x] &= static_cast<unsigned char>(~(1u << j));
}

// Sieves len bytes from byte b on, and uses one more, with the pattern and the first n
// sieving primes: a bit stays set when its number, at most top, is prime or has no factor
// among them.
inline void sieve(unsigned char *seg, std::uint32_t len, std::uint64_t b, const plan *pl,
                  std::uint32_t n) {
  auto k = static_cast<std::uint32_t>(b % patlen);
  for (std::uint32_t i = 0; i < len; k = 0) {
    std::uint32_t run = len - i < patlen - k ? len - i : patlen - k;
    memcpy(seg + i, pl->pat + k, run);
    i += run;
  }
  seg[len] = 0;  // the misses' byte, which cross only clears bits of
  cross(seg, len, b, pl->sp, n);
  if (b == 0) bottom(seg, len, pl->sp, n);
  clip(seg, len, b, pl->top);
}

// The largest s with s * s <= v.
[[nodiscard]] inline std::uint64_t isqrt(std::uint64_t v) {
  auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
  while (s * s > v) s--;
  while ((s + 1) * (s + 1) <= v) s++;
  return s;
}

// The 8 bytes at p as a sieve word, byte i in bits 8i to 8i + 7, so that bit 8i + j of the
// word stands for bit j of byte i on every machine. Where bytes lie in that order already,
// the compiler makes it a single load.
[[nodiscard]] inline std::uint64_t word(const unsigned char *p) {
  using u = std::uint64_t;
  return u{p[0]} | u{p[1]} << 8 | u{p[2]} << 16 | u{p[3]} << 24 | u{p[4]} << 32 | u{p[5]} << 40 |
         u{p[6]} << 48 | u{p[7]} << 56;
}

// The number that bit k of a sieve word stands for, less 30 times the word's first byte.
constexpr std::array<std::uint32_t, 64> wordoff = [] {
  std::array<std::uint32_t, 64> o{};
  for (std::uint32_t k = 0; k < 64; k++) o[k] = 30 * (k / 8) + residue[k % 8];
  return o;
}();

// The primes from 19 below basissmall, which the basis finds by trial division, and how
// many there are.
constexpr std::uint32_t basissmall = 1 << 10;
constexpr std::uint32_t nbasissmall = [] {
  std::uint32_t n = 0;
  for (std::uint32_t v = 19; v < basissmall; v++) n += trialprime(v);
  return n;
}();

// Fills primes with the odd primes from 3 below lim, lim at most 2^20, and returns how many
// there are: the sieving primes of the count-down. Those below basissmall come by trial
// division, and they sieve the rest as the count-down sieves a segment.
inline std::uint32_t basis(std::uint32_t *primes, std::uint32_t lim) {
  static sieving small[nbasissmall];  // 6 KB, too much for a small stack
  std::uint32_t ns = 0;
  for (std::uint32_t v = 19; v < basissmall; v += 2)
    if (trialprime(v)) small[ns++] = sievingprime(v);
  static unsigned char seg[baselim / 30 / 8 * 8 + 8 + 1];
  std::uint32_t len = lim / 30 / 8 * 8 + 8;
  pattern(seg);
  for (std::uint32_t i = patlen; i < len; i += patlen)
    memcpy(seg + i, seg, len - i < patlen ? len - i : patlen);
  cross(seg, len, 0, small, ns);
  bottom(seg, len, small, ns);
  std::uint32_t n = 0;
  for (std::uint32_t p : {3, 5})
    if (p < lim) primes[n++] = p;
  for (std::uint32_t x = 0; x < len; x += 8) {
    std::uint64_t flags = word(seg + x);
    for (; flags != 0; flags &= flags - 1) {
      std::uint32_t v = 30 * x + wordoff[static_cast<std::size_t>(std::countr_zero(flags))];
      if (v >= lim) return n;
      primes[n++] = v;
    }
  }
  return n;
}

// Sets t->pl up for listing from top, at least 2 and below 2^63, sieving with the primes
// below lim, baselim or testlim.
inline void makeplan(tables *t, std::uint64_t top, std::uint32_t lim) {
  plan *pl = &t->pl;
  pattern(t->pat);
  std::uint64_t root = isqrt(top);
  std::uint32_t n = basis(t->odd, root < lim ? static_cast<std::uint32_t>(root) + 1 : lim);
  constexpr std::uint32_t skip = std::size(patprimes) + 2;  // 3, 5 and the pattern's primes
  pl->top = top;
  pl->odd = t->odd + skip;
  pl->sp = t->sp;
  pl->pat = t->pat;
  pl->np = n > skip ? n - skip : 0;
  for (std::uint32_t i = 0; i < pl->np; i++) t->sp[i] = sievingprime(pl->odd[i]);
  pl->ntest = 0;
  while (pl->ntest < pl->np && pl->odd[pl->ntest] < testlim) pl->ntest++;
  pl->sure = std::uint64_t{lim} * lim;
  // The list starts with small segments up to the first big span below top, or from cut
  // on: the first primes then come at once, however many sieving primes there are.
  pl->low = top < cut ? top / bigspan * bigspan : cut;
  pl->nsmall = (top - pl->low) / smallspan + 1;
  pl->nbig = pl->low / bigspan;
  pl->smalltest = top >= cut || pl->np > pl->ntest || top >= pl->sure;
}

}  // namespace primes
