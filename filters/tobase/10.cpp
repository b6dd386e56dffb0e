// Prints whole numbers in a base from 2 to 10.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console.h"

namespace {

constexpr std::int32_t minbase = 2;
constexpr std::int32_t maxbase = 10;

// Prints the 64 bits of *num as an unsigned number in base *base, most significant digit
// first, leaving the leading digit's value in *num. The depth is at most 64 calls.
void to_base_n(long long *num, const std::int32_t *base) {
  auto u = static_cast<std::uint64_t>(*num);
  auto b = static_cast<std::uint64_t>(*base);
  auto r = static_cast<int>(u % b);
  if (u >= b) {
    *num = static_cast<long long>(u / b);
    to_base_n(num, base);
  }
  putchar('0' + r);
}

// Reads the next pair, but only while its answer can still be written; 1 when both came.
[[nodiscard]] int readpair(long long *num, std::int32_t *base) {
  long long wide = 0;
  int got = scan(" %lld %lld", num, &wide);
  *base = narrow(wide);
  return got == 2;
}

}  // namespace

int main() {
  linebuffer();
  long long num = 0;
  std::int32_t base = 0;
  puts("Enter: num base(2-10)\t(q to quit):");
  printf("Enter: ");
  while (readpair(&num, &base)) {
    if (base < minbase || base > maxbase) {
      printf("base is out of range\nEnter: ");
      continue;
    }
    to_base_n(&num, &base);
    putchar('\n');
    printf("Enter: ");
  }
  checkstdout();
  return 0;
}
