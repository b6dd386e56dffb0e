// The latency floor for powcalc: reads one base and exponent and multiplies the base onto
// itself |exponent| - 1 times, each product waiting on the one before, with nothing else in
// the loop; prints the product so that the compiler has to keep the chain.
#include <cstdint>
#include <cstdio>

int main() {
  double base = 0.0;
  std::int32_t exp = 0;
  if (scanf(" %lf %d", &base, &exp) != 2) return 1;
  std::int64_t m = exp < 0 ? -static_cast<std::int64_t>(exp) : exp;
  double r = base;
  for (std::int64_t s = 1; s < m; s++) r = base * r;
  printf("%f\n", exp < 0 ? 1.0 / r : r);
  return 0;
}
