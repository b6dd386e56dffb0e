// Raises real numbers to whole powers by repeated multiplication.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "power.h"

static_assert(sizeof(int) == 4, "the exponent is printed with %d as a 32-bit integer");

namespace {

// A power of more factors than this takes long enough that the answers before it are
// handed over first, and so survive an interrupted run.
constexpr std::int32_t longpower = 1 << 20;

// Reads the next pair, but only while its answer can still be written, so that endless
// input to a full disk stops; true when both came.
[[nodiscard]] bool readpair(double *base, std::int32_t *exp) {
  return scanreal(base) == 1 && scanint(exp) == 1;
}

}  // namespace

int main() {
  setstreams();
  double base = 0.0, result = 0.0;
  std::int32_t exp = 0;
  std::int64_t step = 1;
  printf("Write: num pow\t(q for exit)\nWrite: ");
  while (readpair(&base, &exp)) {
    // Both zeros compare equal to 0.0 and a NaN does not, so -0 is refused and nan is not.
    if (base == 0.0 && exp == 0) {
      puts("Result of 0 in pow 0 is undefind");
    } else {
      if (exp == 0) {
        result = 1.0;
      } else {
        result = base;
        if (exp > longpower || exp < -longpower) checkstdout();
        power(&base, &exp, &result, &step);
      }
      printf("%.2lf в степени %d равно %lf\n", base, exp, result);
    }
    printf("Write: ");
  }
  checkstdout();
  return 0;
}
