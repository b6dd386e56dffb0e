// The number formatter of the count-down: a number and its tab, as "%llu\t" writes them,
// which for the list's numbers, all below 2^63, is the "%lld\t" of the list.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace primes {

// The bytes put may write: one number and its tab, with the slack of 8-byte stores.
constexpr std::size_t putmax = 32;

// "00", "01", ..., "99": a number is written two digits at a time.
constexpr std::array<std::array<char, 2>, 100> pairs = [] {
  std::array<std::array<char, 2>, 100> d{};
  for (int i = 0; i < 100; i++)
    d[i] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
  return d;
}();

// "000", "001", ..., "999" in the low three bytes of 32-bit words, the first digit lowest:
// the last six digits of a number take two of them, one division fewer than three pairs.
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
inline std::size_t decimal(char *out, std::uint64_t v) {
  auto t = static_cast<std::size_t>((64 - std::countl_zero(v)) * 1233 >> 12);
  std::size_t len = t + 1 - (v < tens[t]);
  char *p = out + len;
  for (; v >= 100; v /= 100) {
    p -= 2;
    memcpy(p, pairs[v % 100].data(), 2);
  }
  if (v >= 10)
    memcpy(p - 2, pairs[v].data(), 2);
  else
    p[-1] = static_cast<char>('0' + v);
  return len;
}

// The leading digits that every number from low to low + 10^6 - 1 shares; numbers below
// 10^6, where low is 0, are written whole.
struct prefix {
  std::uint64_t low;
  std::size_t len;
  char d[16];
};
constexpr std::uint32_t million = 1000000;

inline void setprefix(prefix *l, std::uint64_t v) {
  std::uint64_t h = v / million;
  l->low = h * million;
  l->len = h != 0 ? decimal(l->d, h) : 0;
}

// Stores w at p low byte first, the same bytes on every machine; where that is the
// machine's own order, the compiler makes it a single store.
inline void putword(char *p, std::uint64_t w) {
  auto at = [p, w](int i) { p[i] = static_cast<char>(w >> 8 * i); };
  at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7);
}

// Appends v and a tab to out, which has putmax bytes, and returns how many were written:
// the leading digits are copied, and the last six, with the tab, made in one 8-byte store.
inline std::size_t put(char *out, prefix *l, std::uint64_t v) {
  if (v < l->low || v - l->low >= million) setprefix(l, v);
  if (l->low == 0) {
    std::size_t n = decimal(out, v);
    out[n] = '\t';
    return n + 1;
  }
  memcpy(out, l->d, sizeof l->d);
  auto r = static_cast<std::uint32_t>(v - l->low);
  std::uint64_t w =
      triples[r / 1000] | std::uint64_t{triples[r % 1000]} << 24 | std::uint64_t{'\t'} << 48;
  putword(out + l->len, w);
  return l->len + 7;
}

}  // namespace primes
