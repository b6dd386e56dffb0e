// The power of a real number built by repeated multiplication, settled early once the
// product can no longer change.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <type_traits>

// x87 (FLT_EVAL_METHOD 2) rounds each result to 53 bits, as the build's -mpc64 sets it, but
// keeps its own wider exponent range: a result below DBL_MIN would be rounded twice, once
// there and again when stored, and one past DBL_MAX would stay finite until stored. Taken
// 2^-scale lower, an x87 result runs out of exponent just where a double does, so it is
// rounded once onto double's own grid, subnormals included; raised again and stored, it only
// turns into an infinity if it is past DBL_MAX. The store goes through a volatile, as g++
// otherwise keeps a double in a register.
constexpr bool x87 = FLT_EVAL_METHOD == 2;
constexpr int scale = DBL_MIN_EXP - LDBL_MIN_EXP;

// 2 to the power n.
[[nodiscard]] constexpr long double twoto(int n) {
  long double x = 1;
  for (; n > 0; n--) x *= 2;
  for (; n < 0; n++) x /= 2;
  return x;
}

constexpr long double down = twoto(-scale), up = twoto(scale);

// The type of the chain's values: on x87 long double, which holds doubles as they are, so
// that a step need not be stored to become one.
using real = std::conditional_t<x87, long double, double>;

// b times r, rounded once to double. On x87 a 53-bit product within DBL_MIN and DBL_MAX is
// that double already and needs neither the scaling nor the store, which would make every
// step of a long chain several times as slow.
[[nodiscard]] inline real mul(real b, real r) {
  if constexpr (!x87) {
    return b * r;
  } else {
    real p = b * r;
    real m = p < 0 ? -p : p;
    if (m >= DBL_MIN && m <= DBL_MAX) return p;
    volatile double q = static_cast<double>(b * down * r * up);
    return q;
  }
}

// 1 divided by r, rounded once to double.
[[nodiscard]] inline double recip(real r) {
  if constexpr (!x87) {
    return 1.0 / r;
  } else {
    volatile double q = static_cast<double>(down / r * up);
    return q;
  }
}

// Multiplies the base onto *result until it holds |*exp| factors, then takes the reciprocal
// for a negative exponent and sets *step back to 1. The product is built one factor at a
// time, never by squaring, so its rounding is that of plain multiplication. A multiplication
// that gives back the result it started from, bit for bit, or that result with only its sign
// flipped (0, an infinity, a NaN, or a value too near 1 to move) does the same every time
// after, so the rest of the chain is settled at once: unchanged, or with the sign that the
// number of remaining factors gives. The counter is 64-bit because the exponent
// -2147483648 needs it to reach 2147483648.
inline void power(const double *base, const std::int32_t *exp, double *result, std::int64_t *step) {
  constexpr std::uint64_t sign = std::uint64_t{1} << 63;
  std::int64_t m = *exp < 0 ? -static_cast<std::int64_t>(*exp) : *exp;
  // Locals rather than the pointers: base and result may alias for all the compiler knows,
  // and a round trip through memory would lengthen every step of the chain.
  real b = *base, r = *result;
  for (std::int64_t s = *step; s < m;) {
    // Up to four factors between two looks: a chain that has settled stays settled, so
    // comparing the last two products of the four finds it as surely as looking at each.
    real prev = r;
    if (m - s > 4) {
      prev = mul(b, mul(b, mul(b, r)));
      s += 3;
    }
    r = mul(b, prev);
    s++;
    std::uint64_t diff = std::bit_cast<std::uint64_t>(static_cast<double>(r)) ^
                         std::bit_cast<std::uint64_t>(static_cast<double>(prev));
    if ((diff & ~sign) == 0) {
      if (diff != 0 && (m - s) % 2 != 0) r = -r;
      break;
    }
  }
  *result = *exp < 0 ? recip(r) : static_cast<double>(r);
  *step = 1;
}
