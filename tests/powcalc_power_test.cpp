// power, with its early end of the chain, against the plain loop of multiplications over a
// table of bases and exponents: the results have to agree bit for bit, so that negative
// zeros and the signs of NaNs print the same. Then the bits of powers whose steps round
// differently on a machine that keeps wider results.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "power.h"
#include "runner.h"

namespace {

using ::PrintTo;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double tiny = std::numeric_limits<double>::denorm_min();

// hi * 2^64 + lo shifted right by n bits, the low 64 bits of what is left.
std::uint64_t shr(std::uint64_t hi, std::uint64_t lo, int n) {
  if (n >= 128) return 0;
  if (n >= 64) return hi >> (n - 64);
  return n == 0 ? lo : lo >> n | hi << (64 - n);
}

// Whether any of the n lowest bits of hi * 2^64 + lo is set.
bool lowset(std::uint64_t hi, std::uint64_t lo, int n) {
  auto below = [](std::uint64_t x, int k) {
    return k >= 64 ? x : x & ((std::uint64_t{1} << k) - 1);
  };
  if (n <= 0) return false;
  return n <= 64 ? below(lo, n) != 0 : lo != 0 || below(hi, n - 64) != 0;
}

// The double nearest to (hi * 2^64 + lo, and a little more when sticky) * 2^e, ties to even,
// worked out in integers: onto double's 53 bits or, below DBL_MIN, onto its subnormal grid;
// past DBL_MAX an infinity. A sticky value comes with more than 53 bits.
double nearest(std::uint64_t hi, std::uint64_t lo, bool sticky, int e) {
  int len = hi ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(lo);
  int shift = std::max(len - 53, -1074 - e);
  std::uint64_t q = shift <= 0 ? lo : shr(hi, lo, shift);  // exact when shift <= 0
  if (shift > 0 && (shr(hi, lo, shift - 1) & 1) && (sticky || lowset(hi, lo, shift - 1) || (q & 1)))
    q++;
  return std::ldexp(static_cast<double>(q), e + std::max(shift, 0));
}

// x as m * 2^e with m a whole number, for finite x.
void split(double x, std::uint64_t *m, int *e) {
  constexpr std::uint64_t implicit = std::uint64_t{1} << 52;
  std::uint64_t u = std::bit_cast<std::uint64_t>(x);
  int biased = static_cast<int>(u >> 52 & 0x7ff);
  *m = (u & (implicit - 1)) | (biased ? implicit : 0);
  *e = (biased ? biased : 1) - 1075;
}

// a times b rounded to nearest even from the exact product: the significands' product in
// two 64-bit halves. A NaN gives itself back; the table's operands never have a zero meet an
// infinity.
double exactmul(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) ? a : b;
  bool minus = std::signbit(a) != std::signbit(b);
  if (std::isinf(a) || std::isinf(b) || a == 0 || b == 0)
    return std::copysign(std::isinf(a) || std::isinf(b) ? inf : 0.0, minus ? -1.0 : 1.0);
  std::uint64_t ma = 0, mb = 0;
  int ea = 0, eb = 0;
  split(a, &ma, &ea);
  split(b, &mb, &eb);
  std::uint64_t al = ma & 0xffffffff, ah = ma >> 32, bl = mb & 0xffffffff, bh = mb >> 32;
  std::uint64_t mid = al * bh + ah * bl;  // below 2^54: the high halves are below 2^21
  std::uint64_t lo = al * bl + (mid << 32), hi = ah * bh + (mid >> 32) + (lo < (mid << 32));
  double r = nearest(hi, lo, false, ea + eb);
  return minus ? -r : r;
}

// 1 divided by x rounded to nearest even, from 64 bits of the quotient that long division
// finds and whether a remainder is left.
double exactrecip(double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x) || x == 0) return std::copysign(std::isinf(x) ? 0.0 : inf, x);
  std::uint64_t m = 0;
  int e = 0;
  split(x, &m, &e);
  for (; m < std::uint64_t{1} << 52; m <<= 1) e--;
  // q = 2^115 / m, in (2^62, 2^63], a binary digit at a time; rest what remains.
  std::uint64_t q = 0, rest = std::uint64_t{1} << 52;
  for (int i = 0; i < 64; i++, rest <<= 1) {
    q <<= 1;
    if (rest >= m) {
      rest -= m;
      q |= 1;
    }
  }
  double r = nearest(0, q, rest != 0, -115 - e);
  return std::signbit(x) ? -r : r;
}

// The power as the program first built it, from the exact rounding of each of the |exp| - 1
// multiplications and of the reciprocal, not from the code under test.
double plain(double base, std::int32_t exp) {
  std::int64_t m = exp < 0 ? -static_cast<std::int64_t>(exp) : exp;
  double r = base;
  for (std::int64_t s = 1; s < m; s++) r = exactmul(base, r);
  return exp < 0 ? exactrecip(r) : r;
}

const double bases[] = {
    0.0, -0.0, inf, -inf, nan, -nan, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5,
    // Subnormals, where a product can stick at the smallest value instead of reaching 0.
    tiny, -tiny, 3 * tiny, 1e-310, -1e-310, DBL_MIN, -DBL_MIN,
    // Near 1, where the product creeps or sticks; 1 - 2^-53 is the largest double below 1.
    1.0 + DBL_EPSILON, 1.0 - DBL_EPSILON / 2, -(1.0 + DBL_EPSILON), -(1.0 - DBL_EPSILON / 2),
    1.0000001, 0.9999999, -0.9999999,
    // Powers 65535 and 65536 just below DBL_MIN, where the last steps round onto the
    // subnormal grid: a machine that rounds them twice ends in other bits.
    0.98924, -0.98924,
    // Ordinary values, and values that overflow or underflow on the way.
    1.5, -3.0, 10.0, 0.1, 9.9, -1.1, DBL_MAX, -DBL_MAX, 1e200, 1e-200};

const std::int32_t exps[] = {1,    2,    3,    4,     5,     10,    11,     64,
                             100,  1023, 1024, 1025,  1074,  1075,  1076,   2047,
                             2048, 4096, 9999, 10000, 65535, 65536, 100001, 100000};

TEST(power, matches_plain_loop) {
  for (double base : bases)
    for (std::int32_t e : exps)
      for (std::int32_t exp : {e, -e}) {
        double result = base;
        std::int64_t step = 1;
        power(&base, &exp, &result, &step);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result),
                  std::bit_cast<std::uint64_t>(plain(base, exp)))
            << base << " " << exp << ": " << result << " against " << plain(base, exp);
      }
}

// A chain that starts part of the way along, with *step factors already in the result,
// goes on from there to the same bits, and leaves the counter at 1 for the next call.
TEST(power, resumes_part_way) {
  for (double base : bases)
    for (std::int32_t e : {5, 11, 1025, 10000})
      for (std::int32_t exp : {e, -e})
        for (std::int64_t done : {2, 3, 4, 5}) {
          double result = plain(base, static_cast<std::int32_t>(done));
          std::int64_t step = done;
          power(&base, &exp, &result, &step);
          EXPECT_EQ(std::bit_cast<std::uint64_t>(result),
                    std::bit_cast<std::uint64_t>(plain(base, exp)))
              << base << " " << exp << " from " << done << ": " << result << " against "
              << plain(base, exp);
          EXPECT_EQ(step, 1) << base << " " << exp << " from " << done;
        }
}

// Where the chain settles by flipping signs, the sign of the end depends on how many
// factors remain; the exponents around the flip show an off-by-one there.
TEST(power, sign_after_settling) {
  for (double base : {-1.0, -0.0, -inf, -2.0, -0.5, -tiny})
    for (std::int32_t exp = 1; exp < 1200; exp++) {
      double result = base;
      std::int64_t step = 1;
      power(&base, &exp, &result, &step);
      EXPECT_EQ(std::signbit(result), std::signbit(plain(base, exp))) << base << " " << exp;
    }
}

// Random products, most of them in or near the subnormal range, against the exact
// rounding. Regression: on i386, where x87 rounded such a product to 53 bits and again when
// stored, about one in two hundred differed.
TEST(power, products_round_once) {
  std::uint64_t seed = 88172645463325252u;  // xorshift64
  auto next = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (int i = 0; i < 20000; i++) {
    // Exponents so that the product lands from 2^-1080 to 2^-1010, or anywhere.
    int ea = -511 - static_cast<int>(next() % 20);
    int eb =
        i % 4 == 0 ? static_cast<int>(next() % 2000) - 1000 : -505 - static_cast<int>(next() % 40);
    double a = std::ldexp(1.0 + static_cast<double>(next() >> 12) * 0x1p-52, ea);
    double b = std::ldexp(1.0 + static_cast<double>(next() >> 12) * 0x1p-52, eb);
    if (next() & 1) b = -b;
    double got = mul(b, a);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(exactmul(a, b)))
        << std::hexfloat << a << " * " << b;
  }
}

// Powers whose bits need every step rounded once to double, as a machine with double
// registers rounds it: x87, which keeps a wider exponent, rounds a result in the subnormal
// range twice (there and when stored), and a long chain moves unless each step is rounded to
// 53 bits. The bits are those of amd64. Regression: on i386 the chain and 9.9 to the 11th
// came out in other last bits.
struct exactrow {
  const char *name;
  double base;
  std::int32_t exp;
  std::uint64_t bits;
};

const exactrow exact[] = {
    {"product_subnormal", 1.428976654688107e-154, 2, 0x000eaef181524a5d},
    {"reciprocal_of_subnormal_product", 1.428976654688107e-154, -2, 0x7fd16f47a0027da8},
    {"reciprocal_subnormal", 1.0661623265967899e+308, -1, 0x0006be9a0e34e5a5},
    {"reciprocal_of_product_subnormal", 1.34e154, -2, 0x0004013194f33a17},
    {"reciprocal_of_subnormal", 1e-308, -1, 0x7fe1ccf385ebc8a0},
    {"reciprocal_of_smallest_overflows", tiny, -1, 0x7ff0000000000000},
    {"reciprocal_of_overflow", 1.5e154, -2, 0},
    {"reciprocal_of_negative_overflow", -1.5e154, -3, 0x8000000000000000},
    {"ten_steps", 9.9, 11, 0x4234d8a1c191df27},
    {"fifteen_steps", 5.0849103511374452, 16, 0x424741a50e89740e},
    {"long_chain", 1.0000001, -2000000, 0x3fea330ada6e7e8a},
};

class rounding : public testing::TestWithParam<exactrow> {};

TEST_P(rounding, once_per_step) {
  const exactrow &r = GetParam();
  double result = r.base;
  std::int64_t step = 1;
  power(&r.base, &r.exp, &result, &step);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(result), r.bits) << r.base << " " << r.exp;
}

INSTANTIATE_TEST_SUITE_P(power, rounding, testing::ValuesIn(exact), rowname);

}  // namespace
