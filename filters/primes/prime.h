// The primality test behind the prime lister's count-down.
#pragma once

#include <cstddef>
#include <cstdint>

namespace primes {

// A 128-bit product, as its two 64-bit halves.
struct wide {
  std::uint64_t hi;
  std::uint64_t lo;
};

// a * b from four products of 32-bit halves, for machines without a 128-bit type. The middle
// sum holds three numbers below 2^32 and cannot wrap.
[[nodiscard]] constexpr wide mulhalves(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t low = 0xffffffff;
  std::uint64_t ll = (a & low) * (b & low), lh = (a & low) * (b >> 32);
  std::uint64_t hl = (a >> 32) * (b & low), hh = (a >> 32) * (b >> 32);
  std::uint64_t mid = (ll >> 32) + (lh & low) + (hl & low);
  return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & low)};
}

// 2^128 modulo n, for n below 2^63, from one, 2^64 modulo n: 64 doublings modulo n, for
// machines without a 128-bit division.
[[nodiscard]] constexpr std::uint64_t squaredoubled(std::uint64_t one, std::uint64_t n) {
  for (int i = 0; i < 64; i++) one = one >= n - one ? one - (n - one) : one + one;
  return one;
}

// mulwide is a * b, and squaremod is 2^128 modulo n from one, 2^64 modulo n: in the
// machine's 128-bit arithmetic where it has one, else from the functions above.
#ifdef __SIZEOF_INT128__
// The typedef keeps -Wpedantic, which knows no __int128, quiet.
__extension__ typedef unsigned __int128 u128;

[[nodiscard]] constexpr wide mulwide(std::uint64_t a, std::uint64_t b) {
  u128 t = static_cast<u128>(a) * b;
  return {static_cast<std::uint64_t>(t >> 64), static_cast<std::uint64_t>(t)};
}

[[nodiscard]] constexpr std::uint64_t squaremod(std::uint64_t one, std::uint64_t n) {
  return static_cast<std::uint64_t>(static_cast<u128>(one) * one % n);
}
#else
[[nodiscard]] constexpr wide mulwide(std::uint64_t a, std::uint64_t b) { return mulhalves(a, b); }

[[nodiscard]] constexpr std::uint64_t squaremod(std::uint64_t one, std::uint64_t n) {
  return squaredoubled(one, n);
}
#endif

// The odd primes up to 47 divide the candidates before any modular power is tried; they take
// out nearly three quarters of the odd numbers.
constexpr std::uint32_t smallprimes[] = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};

// Whether v is prime, by trial division: for the constants made from small primes.
[[nodiscard]] constexpr bool trialprime(std::uint32_t v) {
  if (v < 2) return false;
  for (std::uint32_t d = 2; d * d <= v; d++)
    if (v % d == 0) return false;
  return true;
}

// The first prime past smallprimes: a number with no factor among them and below its square
// is prime.
constexpr std::uint64_t untried = [] {
  std::uint32_t v = smallprimes[std::size(smallprimes) - 1] + 1;
  while (!trialprime(v)) v++;
  return v;
}();

// Bases whose strong tests, all passed, prove a number below 2^64 prime (found by Jim
// Sinclair); each is reduced modulo the number, and one that becomes 0 proves nothing.
constexpr std::uint64_t witnesses[] = {2, 325, 9375, 28178, 450775, 9780504, 1795265022};

// Arithmetic modulo an odd n below 2^63 in Montgomery form, where x stands for x / 2^64:
// a product then needs three multiplications instead of a 128-bit division.
struct modulus {
  std::uint64_t n;
  std::uint64_t inv;  // 1 / n modulo 2^64
  std::uint64_t one;  // 2^64 modulo n, the form of 1
  std::uint64_t sq;   // 2^128 modulo n, which brings a number into the form
};

// a * b / 2^64 modulo n, for a and b below n. With q chosen so that q * n has the low half
// of t = a * b, the difference t - q * n is a multiple of 2^64 and lies between -n * 2^64
// and n * 2^64, so its high half, corrected by n when negative, is the answer.
[[nodiscard]] inline std::uint64_t mul(const modulus *m, std::uint64_t a, std::uint64_t b) {
  wide t = mulwide(a, b);
  std::uint64_t q = t.lo * m->inv;
  std::uint64_t sub = mulwide(q, m->n).hi;
  return t.hi >= sub ? t.hi - sub : t.hi - sub + m->n;
}

[[nodiscard]] inline modulus setup(std::uint64_t n) {
  std::uint64_t inv = n;  // right in the lowest 3 bits; each step below doubles that
  for (int i = 0; i < 5; i++) inv *= 2 - n * inv;
  std::uint64_t one = (0 - n) % n;
  return {n, inv, one, squaremod(one, n)};
}

// The number of bases tested side by side: independent chains of products keep the
// multiplier busy where a single chain would wait on each product in turn.
constexpr int lanes = 6;
// pr tests base 2 on its own first, and the other bases side by side in one call of strong.
static_assert(witnesses[0] == 2 && std::size(witnesses) - 1 <= lanes);

// The end of a strong test, x being a^d in Montgomery form with n - 1 = d * 2^s: whether
// x is 1, or x, x^2, ..., x^(2^(s-1)) meets n - 1 before 1.
[[nodiscard]] inline bool ends(const modulus *m, std::uint64_t x, int s) {
  std::uint64_t minus = m->n - m->one;
  for (int i = 1; x != m->one && x != minus; i++) {
    if (i == s) return false;
    x = mul(m, x, x);
    if (x == m->one) return false;
  }
  return true;
}

// Whether odd n passes the strong tests to all k bases a[0..k), k at most lanes, each below
// n and not 0: with n - 1 = d * 2^s, a^d is 1 or one of a^d, a^2d, ..., a^(d * 2^(s-1)) is
// n - 1.
[[nodiscard]] inline bool strong(const modulus *m, const std::uint64_t *a, int k, std::uint64_t d,
                                 int s) {
  std::uint64_t base[lanes], x[lanes];
  for (int j = 0; j < k; j++) {
    base[j] = mul(m, a[j], m->sq);
    x[j] = base[j];
  }
  for (int bit = 62 - __builtin_clzll(d); bit >= 0; bit--) {
    for (int j = 0; j < k; j++) x[j] = mul(m, x[j], x[j]);
    if ((d >> bit) & 1)
      for (int j = 0; j < k; j++) x[j] = mul(m, x[j], base[j]);
  }
  for (int j = 0; j < k; j++)
    if (!ends(m, x[j], s)) return false;
  return true;
}

// strong's test to base 2 alone, where multiplying by the base is a doubling modulo n:
// only the squarings cost a product. Nearly every number the sieve leaves takes this test,
// and most of them take no other.
[[nodiscard]] inline bool strong2(const modulus *m, std::uint64_t d, int s) {
  std::uint64_t x = mul(m, 2, m->sq);
  for (int bit = 62 - __builtin_clzll(d); bit >= 0; bit--) {
    x = mul(m, x, x);
    if ((d >> bit) & 1) x = x >= m->n - x ? x - (m->n - x) : x + x;
  }
  return ends(m, x, s);
}

// Returns 1 when a is prime: small factors by division, the rest by the strong tests to
// the seven bases, which no composite below 2^64 passes. Base 2 goes first and alone, since
// it already turns away nearly every composite.
[[nodiscard]] inline int pr(long long a) {
  if (a < 2) return 0;
  auto n = static_cast<std::uint64_t>(a);
  if (n % 2 == 0) return n == 2;
  for (std::uint32_t p : smallprimes)
    if (n % p == 0) return n == p;
  if (n < untried * untried) return 1;
  modulus m = setup(n);
  std::uint64_t d = n - 1;
  int s = __builtin_ctzll(d);
  d >>= s;
  std::uint64_t rest[std::size(witnesses)];
  int k = 0;
  for (std::uint64_t w : witnesses)
    if (w % n != 0) rest[k++] = w % n;
  // n is above 2, so the first base, 2, stays as it is in rest[0].
  return strong2(&m, d, s) && (k == 1 || strong(&m, rest + 1, k - 1, d, s));
}

}  // namespace primes
