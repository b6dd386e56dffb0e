// Lists the primes from a typed number down to 2, largest first.
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console.h"
#include "prime.h"

static_assert(sizeof(long long) == 8, "the number is read with %lld into a 64-bit integer");
static_assert(std::endian::native == std::endian::little, "list reads 8 sieve flags at once");

namespace {

// The count-down sieves segments of this many odd numbers, from the top down; their flags
// fit the second-level cache.
constexpr std::uint32_t seglen = 1 << 17;
// The sieving primes are those below 2^20, so a segment below 2^40 is sieved completely.
constexpr std::uint32_t baselim = 1 << 20;
constexpr std::uint32_t maxbase = 82024;  // the odd primes below 2^20
constexpr std::uint64_t sievetop = std::uint64_t{baselim} * baselim;
// Higher up, the primes below 2^16 only take out the most composites, and pr decides the
// rest; shorter segments there keep the first primes coming within milliseconds.
constexpr std::uint32_t testlim = 1 << 16;
constexpr std::uint32_t testlen = 1 << 13;
// Output is gathered here and handed over in one write.
constexpr std::size_t outlen = 1 << 16;

// "00", "01", ..., "99": the number is written two digits at a time.
constexpr std::array<char, 200> digits = [] {
  std::array<char, 200> d{};
  for (std::size_t i = 0; i < 100; i++) {
    d[2 * i] = static_cast<char>('0' + i / 10);
    d[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return d;
}();

// 10^t for t from 0 to 19.
constexpr std::array<std::uint64_t, 20> tens = [] {
  std::array<std::uint64_t, 20> t{};
  t[0] = 1;
  for (std::size_t i = 1; i < t.size(); i++) t[i] = t[i - 1] * 10;
  return t;
}();

// Writes v, at least 1, and a tab at out, as "%lld\t" would, and returns the number of
// characters. The length comes first, from the bit length of v (1233 / 4096 is just above
// the decimal logarithm of 2), so the digits go straight to their places.
[[nodiscard]] std::size_t put(char *out, std::uint64_t v) {
  auto t = static_cast<std::size_t>((64 - std::countl_zero(v)) * 1233 >> 12);
  std::size_t len = t + 1 - (v < tens[t]);
  char *p = out + len;
  *p = '\t';
  for (; v > UINT32_MAX; v /= 100) {
    p -= 2;
    memcpy(p, digits.data() + v % 100 * 2, 2);
  }
  // The last ten digits or fewer in 32 bits, where dividing by 100 is cheaper.
  auto w = static_cast<std::uint32_t>(v);
  for (; w >= 100; w /= 100) {
    p -= 2;
    memcpy(p, digits.data() + std::size_t{w % 100} * 2, 2);
  }
  if (w >= 10)
    memcpy(p - 2, digits.data() + std::size_t{w} * 2, 2);
  else
    p[-1] = static_cast<char>('0' + w);
  return len + 1;
}

// Hands the gathered output over at once, so that a long list streams, and stops the
// program at the first write that fails.
void emit(const char *out, std::size_t n) {
  if (fwrite(out, 1, n, stdout) != n || fflush(stdout) != 0) writefail(errno);
}

// Appends the primes of a sieved segment, largest first, to out at *used, handing the
// output over whenever it fills; with test set, every number the sieve left has to pass pr.
void list(const unsigned char *seg, std::uint64_t lo, std::uint32_t n, int test, char *out,
          std::size_t *used) {
  for (std::uint32_t w = (n + 7) / 8; w-- > 0;) {
    std::uint64_t flags = 0;
    memcpy(&flags, seg + std::size_t{8} * w, 8);
    while (flags != 0) {
      int bit = 63 - std::countl_zero(flags);
      flags ^= std::uint64_t{1} << bit;
      std::uint64_t v = lo + 2 * (std::uint64_t{8} * w + static_cast<std::uint32_t>(bit) / 8);
      if (test && !pr(static_cast<long long>(v))) continue;
      if (*used > outlen - 24) {
        emit(out, *used);
        *used = 0;
      }
      *used += put(out + *used, v);
    }
  }
}

// The largest s with s * s <= v.
[[nodiscard]] std::uint64_t isqrt(std::uint64_t v) {
  auto s = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(v)));
  while (s * s > v) s--;
  while ((s + 1) * (s + 1) <= v) s++;
  return s;
}

// Lists the primes from top, at least 2 and below 2^63, down to 2.
void countdown(std::uint64_t top) {
  std::uint32_t primes[maxbase];
  unsigned char seg[seglen + 8];  // 8 flags past the end stay 0 for list's last word
  char out[outlen];
  std::size_t used = 0;
  std::uint64_t root = isqrt(top);
  std::uint32_t np = basis(primes, root < baselim ? static_cast<std::uint32_t>(root) + 1 : baselim);
  std::uint32_t ntest = np;
  while (ntest > 0 && primes[ntest - 1] >= testlim) ntest--;
  for (std::uint64_t hi = top % 2 != 0 ? top : top - 1; hi >= 3;) {
    int test = hi >= sievetop;
    std::uint32_t n = test ? testlen : seglen;
    if ((hi - 3) / 2 < n) n = static_cast<std::uint32_t>((hi - 3) / 2 + 1);
    std::uint64_t lo = hi - 2 * std::uint64_t{n - 1};
    while (np > 0 && std::uint64_t{primes[np - 1]} * primes[np - 1] > hi) np--;
    sieve(seg, lo, n, primes, test ? ntest : np);
    memset(seg + n, 0, 8);
    list(seg, lo, n, test, out, &used);
    emit(out, used);
    used = 0;
    hi = lo - 2;
  }
  emit(out, put(out, 2));
}

}  // namespace

int main() {
  linebuffer();
  long long num = 0;
  printf("Num: ");
  int got = checkin(scanf("%lld", &num));
  if (got == 1 && num > 1) countdown(static_cast<std::uint64_t>(num));
  checkstdout();
  return got == 1 ? 0 : 1;
}
