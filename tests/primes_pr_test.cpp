// pr and the segment sieve against plain trial division by 6k - 1 and 6k + 1: every value
// below 10^6, chosen values across the 64-bit range that trouble a strong test, and sieved
// segments at the places where the count-down changes its ways.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "prime.h"

namespace {

// The primality test as the program first made it, for a below 2^63.
bool plain(std::uint64_t a) {
  if (a <= 3) return a >= 2;
  if (a % 2 == 0 || a % 3 == 0) return false;
  for (std::uint64_t b = 5; b * b <= a; b += 6)
    if (a % b == 0 || a % (b + 2) == 0) return false;
  return true;
}

TEST(pr, matches_trial_division_below_a_million) {
  for (long long a = -5; a < 1000000; a++)
    ASSERT_EQ(pr(a) == 1, plain(static_cast<std::uint64_t>(a < 0 ? 0 : a))) << a;
}

struct value {
  const char *name;
  std::uint64_t a;
  bool prime;
};
void PrintTo(const value &v, std::ostream *os) { *os << v.name << " " << v.a; }

// Trial division is quick for all of these: the composites have a factor below a few
// million and the primes lie below 2^44.
const value checked[] = {
    // Strong pseudoprimes to the first several prime bases, and one to base 2 alone.
    {"spsp_2_3_5_7", 3215031751, false},
    {"spsp_to_11", 2152302898747, false},
    {"spsp_to_13", 3474749660383, false},
    {"spsp_to_17", 341550071728321, false},
    {"spsp_to_37", 3825123056546413051, false},
    {"spsp_2", 2047, false},
    // Carmichael numbers: Fermat's test passes them to every base prime to them.
    {"carmichael_smallest", 561, false},
    {"carmichael_past_the_small_primes", 56052361, false},  // 211 * 421 * 631
    {"carmichael_large_factors", 118901521, false},         // 271 * 541 * 811
    {"carmichael_ten_factors", 1436697831295441, false},
    {"carmichael_near_2_63", 9215447790472998049u, false},  // 1153777 * 2307553 * 3461329
    // Squares and products of primes just past the trial primes and the sieve's bounds.
    {"square_of_53", 53 * 53, false},
    {"square_of_65537", 65537ull * 65537, false},
    {"square_of_1048573", 1048573ull * 1048573, false},
    {"product_of_neighbours", 1048573ull * 1048571, false},
    {"prime_53", 53, true},
    {"prime_past_53_squared", 2819, true},
    {"largest_below_2_31", 2147483647, true},
    {"largest_below_2_32", 4294967291, true},
    {"next_after_2_32", 4294967311, true},
    {"largest_below_sqrt_2_63", 3037000493, true},
    {"largest_below_2_40", 1099511627689, true},
    {"above_2_40", 1099511627791, true},
    {"composite_below_2_40", 1099511627775, false},
};

class prvalue : public testing::TestWithParam<value> {};
TEST_P(prvalue, matches_trial_division) {
  EXPECT_EQ(plain(GetParam().a), GetParam().prime) << "the table row itself is wrong";
  EXPECT_EQ(pr(static_cast<long long>(GetParam().a)), GetParam().prime ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(checked, prvalue, testing::ValuesIn(checked),
                         [](const testing::TestParamInfo<value> &i) { return i.param.name; });

// Too large for trial division in a test: the primes are the largest below powers of two,
// as the full trial division of the plain program shows; the composites are squares and
// products of primes near 2^31.5, whose factors the rows name.
const value known[] = {
    {"largest_below_2_63", 9223372036854775783u, true},
    {"largest_below_2_62", 4611686018427387847u, true},
    {"mersenne_2_61", 2305843009213693951u, true},
    {"largest_below_2_60", 1152921504606846883u, true},
    {"largest_below_2_56", 72057594037927931u, true},
    {"largest_below_2_48", 281474976710597u, true},
    {"square_of_3037000493", 3037000493ull * 3037000493ull, false},
    {"square_of_3037000453", 3037000453ull * 3037000453ull, false},
    {"product_3037000493_3037000453", 3037000493ull * 3037000453ull, false},
    {"largest_signed", 9223372036854775807u, false},  // 7 * 7 * 73 * 127 * 337 * 92737 * 649657
};

class prknown : public testing::TestWithParam<value> {};
TEST_P(prknown, answers) {
  EXPECT_EQ(pr(static_cast<long long>(GetParam().a)), GetParam().prime ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(known, prknown, testing::ValuesIn(known),
                         [](const testing::TestParamInfo<value> &i) { return i.param.name; });

// The factors of the squares and products above are themselves prime, which trial division
// still checks quickly.
TEST(pr, factors_of_the_known_composites) {
  for (std::uint64_t p : {3037000493ull, 3037000453ull}) EXPECT_TRUE(plain(p)) << p;
}

struct segment {
  const char *name;
  std::uint64_t lo;  // odd, at least 3
  std::uint32_t n;
};
void PrintTo(const segment &s, std::ostream *os) { *os << s.name; }

// Full sieving as the count-down does below 2^40: with every odd prime up to the square
// root of the top, the flags mark exactly the primes, the wheel's own included.
const segment full[] = {
    {"from_3", 3, 1},
    {"from_3_to_13", 3, 6},
    {"from_3_long", 3, 40000},
    {"from_5", 5, 1000},
    {"from_15", 15, 100},
    {"wheel_period_edge", 2 * 15015 - 11, 40},
    {"squares_of_sieving_primes", 17 * 17 - 20, 1000},
    {"mid", 987654321, 5000},
    {"across_2_32", 4294967295u - 2000, 2000},
    {"below_2_40", 1099511627775u - 2 * 300, 300},
};

std::vector<std::uint32_t> sieveprimes() {
  std::vector<std::uint32_t> primes(82024);
  primes.resize(basis(primes.data(), 1 << 20));
  return primes;
}

class fullsieve : public testing::TestWithParam<segment> {};
TEST_P(fullsieve, marks_the_primes) {
  static const std::vector<std::uint32_t> primes = sieveprimes();
  const segment &s = GetParam();
  std::uint64_t hi = s.lo + 2 * (s.n - 1);
  std::uint32_t np = 0;
  while (np < primes.size() && std::uint64_t{primes[np]} * primes[np] <= hi) np++;
  std::vector<unsigned char> seg(s.n);
  sieve(seg.data(), s.lo, s.n, primes.data(), np);
  for (std::uint32_t i = 0; i < s.n; i++)
    ASSERT_EQ(seg[i] == 1, plain(s.lo + 2 * i)) << s.lo + 2 * i;
}
INSTANTIATE_TEST_SUITE_P(full, fullsieve, testing::ValuesIn(full),
                         [](const testing::TestParamInfo<segment> &i) { return i.param.name; });

// The basis is the list of odd primes below its bound.
TEST(basis, odd_primes_below_2_20) {
  std::vector<std::uint32_t> primes = sieveprimes();
  ASSERT_EQ(primes.size(), 82024u);
  std::uint32_t i = 0;
  for (std::uint32_t v = 3; v < 1 << 20; v += 2)
    if (plain(v)) {
      ASSERT_LT(i, primes.size());
      ASSERT_EQ(primes[i], v);
      i++;
    }
  std::vector<std::uint32_t> few(10);
  EXPECT_EQ(basis(few.data(), 30), 9u);
  EXPECT_EQ(few[8], 29u);
}

// Above 2^40 the sieve takes out numbers with a factor below 2^16 and leaves the rest to
// pr: nothing it takes out may be prime, and every number it leaves has no such factor.
TEST(sieve, partial_leaves_every_prime) {
  std::vector<std::uint32_t> primes = sieveprimes();
  std::uint32_t np = 0;
  while (primes[np] < 1 << 16) np++;
  for (std::uint64_t lo : {1099511627777ull, 9223372036854775807ull - 2 * 999}) {
    std::vector<unsigned char> seg(1000);
    sieve(seg.data(), lo, 1000, primes.data(), np);
    for (std::uint32_t i = 0; i < 1000; i++) {
      std::uint64_t v = lo + 2 * i;
      bool small = false;
      for (std::uint32_t j = 0; j < np && !small; j++) small = v % primes[j] == 0;
      ASSERT_EQ(seg[i] == 1, !small) << v;
    }
  }
}

}  // namespace
