// tobase's digits against the plain method they replace: the quotient taken by the base,
// one self-call a digit, the last digit printed after the deeper calls return.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "digits.h"

namespace {

// The plain method, with a string in place of standard output.
void plain(std::uint64_t *u, std::uint64_t b, std::string *out) {
  auto r = static_cast<char>('0' + *u % b);
  if (*u >= b) {
    *u /= b;
    plain(u, b, out);
  }
  *out += r;
}

// Both methods on u in base b: the same digits and the same leading digit left behind.
void same(std::uint64_t u, std::uint64_t b) {
  std::string want;
  std::uint64_t wantlead = u;
  plain(&wantlead, b, &want);
  char buf[maxdigits];
  std::uint64_t lead = 0;
  std::size_t at = inbase(u, b, buf, &lead);
  EXPECT_EQ(std::string(buf + at, maxdigits - at), want) << u << " in base " << b;
  EXPECT_EQ(lead, wantlead) << u << " in base " << b;
}

TEST(digits, as_the_plain_method_at_the_edges) {
  for (std::uint64_t b = 2; b <= 10; b++) {
    const std::uint64_t edges[] = {0,
                                   1,
                                   b - 1,
                                   b,
                                   b + 1,
                                   b * b - 1,
                                   b * b,
                                   (1ULL << 31) - 1,
                                   1ULL << 31,
                                   (1ULL << 32) + 1,
                                   (1ULL << 63) - 1,
                                   1ULL << 63,
                                   UINT64_MAX - 1,
                                   UINT64_MAX};
    for (std::uint64_t u : edges) same(u, b);
    // Every power of the base that fits, and its neighbours, where a digit turns over.
    for (std::uint64_t p = b; p <= UINT64_MAX / b; p *= b) {
      same(p - 1, b);
      same(p, b);
      same(p + 1, b);
    }
  }
}

TEST(digits, as_the_plain_method_at_random) {
  std::mt19937_64 rng(20261225);
  for (int i = 0; i < 200000; i++) {
    std::uint64_t u = rng() >> (rng() % 64);
    same(u, 2 + rng() % 9);
  }
}

}  // namespace
