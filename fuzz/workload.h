// How much work an input asks of the two filters whose running time grows with the numbers
// typed, found by reading it with their own formats. fuzz/scan and the stress suite both
// use it to keep documented long work apart from a fault.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

// The number primes lists down from, or 0 when it reads none.
inline long long primes_start(FILE *in) {
  long long n = 0;
  if (std::fscanf(in, "%lld", &n) != 1) n = 0;
  return n;
}

struct powcalc_work {
  std::uint64_t total;    // multiplications over every pair powcalc computes
  std::uint64_t largest;  // the most that one pair asks for
};

// One multiplication per unit of each exponent, over the pairs powcalc reads before it stops.
// An exponent past the 32-bit range counts as the nearest 32-bit value, as powcalc takes it;
// a base of 0, 1, -1, an infinity or a NaN settles the chain within its first few steps.
inline powcalc_work powcalc_steps(FILE *in) {
  powcalc_work w{0, 0};
  double base = 0.0;
  long long exp = 0;
  while (std::fscanf(in, " %lf %lld", &base, &exp) == 2) {
    exp = std::clamp<long long>(exp, INT32_MIN, INT32_MAX);
    std::uint64_t m =
        exp < 0 ? 0 - static_cast<std::uint64_t>(exp) : static_cast<std::uint64_t>(exp);
    if (base == 0.0 || base == 1.0 || base == -1.0 || std::isinf(base) || std::isnan(base))
      m = std::min<std::uint64_t>(m, 8);
    w.total += m;
    if (m > w.largest) w.largest = m;
  }
  return w;
}
