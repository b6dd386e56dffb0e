// Tells how much work an input asks of the two filters whose running time grows with the
// numbers typed, by reading it with their own formats: for primes the number it lists down
// from, for powcalc the sum of the exponents' magnitudes over every pair it would compute.
// fuzz/run uses it to tell documented long work from a fault among the hangs.
#include <cstdint>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "primes") == 0) {
    long long n = 0;
    if (scanf("%lld", &n) != 1) n = 0;
    printf("%lld\n", n);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "powcalc") == 0) {
    double base = 0.0;
    int exp = 0;
    std::uint64_t steps = 0;
    while (scanf(" %lf %d", &base, &exp) == 2)
      steps += exp < 0 ? -static_cast<std::int64_t>(exp) : exp;
    printf("%llu\n", static_cast<unsigned long long>(steps));
    return 0;
  }
  fputs("usage: scan primes|powcalc <input\n", stderr);
  return 2;
}
