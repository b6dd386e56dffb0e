// Tells how much work an input asks of the two filters whose running time grows with the
// numbers typed: for primes the number it lists down from, for powcalc the sum of the
// exponents' magnitudes over every pair it would compute. fuzz/run uses it to tell
// documented long work from a fault among the hangs.
#include <cstdio>
#include <cstring>

#include "workload.h"

int main(int argc, char **argv) {
  if (argc == 2 && std::strcmp(argv[1], "primes") == 0) {
    printf("%lld\n", primes_start(stdin));
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "powcalc") == 0) {
    printf("%llu\n", static_cast<unsigned long long>(powcalc_steps(stdin).total));
    return 0;
  }
  fputs("usage: scan primes|powcalc <input\n", stderr);
  return 2;
}
