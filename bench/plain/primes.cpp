// Lists the primes from a typed number down to 2, largest first.
#include <cstdint>
#include <cstdio>

static_assert(sizeof(long long) == 8, "the number is read with %lld into a 64-bit integer");

namespace {

// The first divisor of the form 6k - 1 whose square passes the largest signed 64-bit
// value. The loop in pr stops there, and its square still fits in 64 unsigned bits, so
// squaring the divisor unsigned compares exactly over the whole range.
constexpr std::uint64_t pastdiv = 3037000505;
static_assert(pastdiv % 6 == 5 && pastdiv * pastdiv / pastdiv == pastdiv);
static_assert(pastdiv * pastdiv > INT64_MAX && (pastdiv - 6) * (pastdiv - 6) <= INT64_MAX);

// Returns 1 when a is prime, by trial division with the pairs 6k - 1 and 6k + 1.
[[nodiscard]] int pr(long long a) {
  if (a <= 1) return 0;
  if (a <= 3) return 1;
  if (a % 2 == 0 || a % 3 == 0) return 0;
  auto ua = static_cast<std::uint64_t>(a);
  for (long long b = 5; static_cast<std::uint64_t>(b) * static_cast<std::uint64_t>(b) <= ua; b += 6)
    if (a % b == 0 || a % (b + 2) == 0) return 0;
  return 1;
}

}  // namespace

int main() {
  long long num = 0;
  printf("Num: ");
  if (scanf("%lld", &num) != 1) return 1;
  for (long long n = num; n > 1; n--)
    if (pr(n)) printf("%lld\t", n);
  return 0;
}
