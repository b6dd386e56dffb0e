// The 64 x 64 -> 128-bit product from 32-bit halves, which machines without a 128-bit type
// use, and 2^128 modulo n by doublings, which replaces a 128-bit division there: against
// known values, and against the machine's own 128-bit arithmetic where it has one.
#include <gtest/gtest.h>

#include <cstdint>

#include "prime.h"
#include "runner.h"

namespace {

using namespace primes;
using ::PrintTo;

struct product {
  const char *name;
  std::uint64_t a, b;
  std::uint64_t hi, lo;  // a * b
};

// Operands near 2^63 and 2^64, halves that carry into the next, and the products the
// Montgomery arithmetic of pr forms: the inverse by its modulus, a witness brought into
// the form, and the form of n - 1 squared, for the prime 2^63 - 25.
const product products[] = {
    {"zero", 0, 12345, 0x0, 0x0},
    {"one_by_largest", 1, UINT64_MAX, 0x0, 0xffffffffffffffff},
    {"largest_squared", UINT64_MAX, UINT64_MAX, 0xfffffffffffffffe, 0x1},
    {"both_near_2_63", (1ull << 63) - 1, (1ull << 63) - 25, 0x3ffffffffffffff3, 0x19},
    {"both_2_63", 1ull << 63, 1ull << 63, 0x4000000000000000, 0x0},
    {"both_past_2_63", (1ull << 63) + 1, (1ull << 63) + 3, 0x4000000000000002, 0x3},
    {"low_halves_full", 0xffffffff, 0xffffffff, 0x0, 0xfffffffe00000001},
    {"carry_out_of_the_middle", UINT64_MAX, 0x1ffffffff, 0x1fffffffe, 0xfffffffe00000001},
    {"middle_sum_at_its_largest", 0xffffffff7fffffff, 0xfffffffffffffffe, 0xffffffff7ffffffd,
     0x100000002},
    {"high_halves_only", 0xffffffff00000000, 0xffffffff00000000, 0xfffffffe00000001, 0x0},
    {"crossed_halves", 0xffffffff, 0xffffffff00000000, 0xfffffffe, 0x100000000},
    {"inverse_by_modulus", 0xf0a3d70a3d70a3d7, (1ull << 63) - 25, 0x7851eb851eb851d4, 0x1},
    {"witness_into_form", 1795265022, 0x9c4, 0x0, 0x414fb55b478},
    {"largest_witness_by_largest", 1795265022, UINT64_MAX, 0x6b0191fd, 0xffffffff94fe6e02},
    {"form_of_n_minus_1_squared", 0x7fffffffffffffb5, 0x7fffffffffffffb5, 0x3fffffffffffffb5,
     0x15f9},
};

class mulhalves_of : public testing::TestWithParam<product> {};

TEST_P(mulhalves_of, is_the_whole_product) {
  const product &r = GetParam();
  wide got = mulhalves(r.a, r.b);
  EXPECT_EQ(got.hi, r.hi);
  EXPECT_EQ(got.lo, r.lo);
  got = mulhalves(r.b, r.a);
  EXPECT_EQ(got.hi, r.hi) << "swapped";
  EXPECT_EQ(got.lo, r.lo) << "swapped";
  wide own = mulwide(r.a, r.b);
  EXPECT_EQ(own.hi, r.hi) << "the product pr uses";
  EXPECT_EQ(own.lo, r.lo) << "the product pr uses";
}

INSTANTIATE_TEST_SUITE_P(hard, mulhalves_of, testing::ValuesIn(products), rowname);

#ifdef __SIZEOF_INT128__
// Where both exist, the halves agree with the 128-bit product over a spread of operands
// that visits every pattern of carries between the halves.
TEST(mulhalves, matches_the_128_bit_product) {
  std::uint64_t x = 0x9e3779b97f4a7c15;
  for (std::uint64_t i = 0; i < 100000; i++) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    std::uint64_t a = x, b = x * 0xbf58476d1ce4e5b9 | ((i & 1) << 63);
    u128 t = static_cast<u128>(a) * b;
    wide got = mulhalves(a, b);
    ASSERT_EQ(got.hi, static_cast<std::uint64_t>(t >> 64)) << a << " * " << b;
    ASSERT_EQ(got.lo, static_cast<std::uint64_t>(t)) << a << " * " << b;
  }
}
#endif

struct square {
  const char *name;
  std::uint64_t n;
  std::uint64_t one;  // 2^64 modulo n
  std::uint64_t sq;   // 2^128 modulo n
};

// Moduli that pr meets: the first past the trial primes' squares, a strong pseudoprime to
// several bases, primes around 2^32 and 2^40, and numbers just below 2^63.
const square squares[] = {
    {"first_tested", 2819, 0x3cc, 0x1a3},
    {"spsp_2_3_5_7", 3215031751, 0x6c7c1e3d, 0x39335e3a},
    {"largest_below_2_32", 4294967291, 0x19, 0x271},
    {"above_2_40", 1099511627791, 0xfff100000f, 0xfffff2d10f},
    {"spsp_to_37", 3825123056546413051, 0x2ba9bb62c1941814, 0x34b2bca993b3ec25},
    {"carmichael_near_2_63", 9215447790472998049u, 0x384e1ec565a6be, 0x461a20a6ccc78929},
    {"prime_2_63_minus_25", (1ull << 63) - 25, 0x32, 0x9c4},
    {"largest_below_2_63", (1ull << 63) - 1, 0x2, 0x4},
};

class squaremod_of : public testing::TestWithParam<square> {};

TEST_P(squaremod_of, is_2_128_modulo_n) {
  const square &r = GetParam();
  EXPECT_EQ(setup(r.n).one, r.one);
  EXPECT_EQ(squaredoubled(r.one, r.n), r.sq);
  EXPECT_EQ(squaremod(r.one, r.n), r.sq) << "the one pr uses";
  EXPECT_EQ(setup(r.n).sq, r.sq);
}

INSTANTIATE_TEST_SUITE_P(moduli, squaremod_of, testing::ValuesIn(squares), rowname);

}  // namespace
