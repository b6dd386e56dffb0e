// tobase's digits against digits worked out by subtraction alone, with none of the division
// and remainder steps of the program's method: the powers of the base up to the number, then
// for each power from the highest down, how many times it can be taken away.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "digits.h"

namespace {

std::string bysubtraction(std::uint64_t u, std::uint64_t b) {
  std::vector<std::uint64_t> powers{1};
  for (std::uint64_t next = 0; !__builtin_mul_overflow(powers.back(), b, &next) && next <= u;)
    powers.push_back(next);
  std::string r;
  for (auto p = powers.rbegin(); p != powers.rend(); ++p) {
    char d = '0';
    for (; u >= *p; u -= *p) d++;
    r += d;
  }
  return r;
}

// The program's digits of u in base b, and the leading digit it leaves behind, against the
// digits by subtraction.
void same(std::uint64_t u, std::uint64_t b) {
  std::string want = bysubtraction(u, b);
  char buf[maxdigits];
  std::uint64_t lead = 0;
  std::size_t at = inbase(u, b, buf, &lead);
  EXPECT_EQ(std::string(buf + at, maxdigits - at), want) << u << " in base " << b;
  EXPECT_EQ(lead, static_cast<std::uint64_t>(want[0] - '0')) << u << " in base " << b;
}

TEST(digits, as_by_subtraction_at_the_edges) {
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

TEST(digits, as_by_subtraction_at_random) {
  std::mt19937_64 rng(20261225);
  for (int i = 0; i < 200000; i++) {
    std::uint64_t u = rng() >> (rng() % 64);
    same(u, 2 + rng() % 9);
  }
}

}  // namespace
