// Prints whole numbers in a base from 2 to 10.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console.h"
#include "digits.h"

namespace {

constexpr std::int32_t minbase = 2;
constexpr std::int32_t maxbase = 10;

// Prints the 64 bits of *num as an unsigned number in base *base, most significant digit
// first, leaving the leading digit's value in *num.
void to_base_n(std::int64_t *num, const std::int32_t *base) {
  char buf[maxdigits];
  std::uint64_t top = 0;
  std::size_t at =
      inbase(static_cast<std::uint64_t>(*num), static_cast<std::uint64_t>(*base), buf, &top);
  *num = static_cast<std::int64_t>(top);
  fwrite_unlocked(buf + at, 1, maxdigits - at, stdout);
}

// Reads the next pair, but only while its answer can still be written; true when both came.
[[nodiscard]] bool readpair(std::int64_t *num, std::int32_t *base) {
  return scanwide(num) == 1 && scanint(base) == 1;
}

}  // namespace

int main() {
  setstreams();
  std::int64_t num = 0;
  std::int32_t base = 0;
  puts("Enter: num base(2-10)\t(q to quit):");
  printf("Enter: ");
  while (readpair(&num, &base)) {
    if (base < minbase || base > maxbase) {
      printf("base is out of range\nEnter: ");
      continue;
    }
    to_base_n(&num, &base);
    puttext("\nEnter: ");
  }
  checkstdout();
  return 0;
}
