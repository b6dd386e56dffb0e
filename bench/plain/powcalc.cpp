// Raises real numbers to whole powers by repeated multiplication.
#include <cstdint>
#include <cstdio>

static_assert(sizeof(int) == 4, "the exponent is read with %d into a 32-bit integer");

namespace {

// Multiplies the base onto *result until it holds |*exp| factors, then takes the
// reciprocal for a negative exponent and sets *step back to 1. The product is built one
// factor at a time, never by squaring, so its rounding is that of plain multiplication.
// The counter is 64-bit because the exponent -2147483648 needs it to reach 2147483648.
void power(const double *base, const std::int32_t *exp, double *result, std::int64_t *step) {
  std::int64_t m = *exp < 0 ? -static_cast<std::int64_t>(*exp) : *exp;
  while (*step < m) {
    *result = *base * *result;
    ++*step;
  }
  if (*exp < 0) *result = 1.0 / *result;
  *step = 1;
}

}  // namespace

int main() {
  double base = 0.0, result = 0.0;
  std::int32_t exp = 0;
  std::int64_t step = 1;
  printf("Write: num pow\t(q for exit)\nWrite: ");
  while (scanf(" %lf %d", &base, &exp) == 2) {
    // Both zeros compare equal to 0.0 and a NaN does not, so -0 is refused and nan is not.
    if (base == 0.0 && exp == 0) {
      puts("Result of 0 in pow 0 is undefind");
    } else {
      if (exp == 0) {
        result = 1.0;
      } else {
        result = base;
        power(&base, &exp, &result, &step);
      }
      printf("%.2lf в степени %d равно %lf\n", base, exp, result);
    }
    printf("Write: ");
  }
  return 0;
}
