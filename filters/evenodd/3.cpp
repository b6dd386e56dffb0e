// Counts, sums and averages the even and the odd numbers typed up to a 0.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console.h"
#include "mean.h"

static_assert(sizeof(int) == 4, "numbers are printed with %d as 32-bit integers");

namespace {

// Reads the next number, but only while its prompt can still be written; true when one came.
[[nodiscard]] bool readnum(std::int32_t *num) { return scanint(num) == 1; }

}  // namespace

int main() {
  setstreams();
  std::int32_t num = 0;
  std::uint32_t evens = 0, evensum = 0, odds = 0, oddsum = 0;
  puttext("num: ");
  while (readnum(&num) && num != 0) {
    // The lowest bit decides, so a negative odd number is odd whatever its remainder.
    auto u = static_cast<std::uint32_t>(num);
    if (u & 1u) {
      odds++;
      oddsum += u;
    } else {
      evens++;
      evensum += u;
    }
    puttext("num: ");
  }
  printf("eve nums: %d \t eve summ: %d \t mean: %d\n", tosigned(evens), tosigned(evensum),
         mean(evensum, evens));
  printf("odd nums: %d \t odd summ: %d \t mean: %d", tosigned(odds), tosigned(oddsum),
         mean(oddsum, odds));
  checkstdout();
  return 0;
}
