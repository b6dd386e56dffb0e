// The payroll calculator: gross pay with overtime, tax in three bands, and net pay.
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console.h"

namespace {

// The hourly tariffs of the letters a to d.
constexpr float rates[] = {8.75f, 9.33f, 10.0f, 11.2f};
static_assert(sizeof rates / sizeof rates[0] == 4);

// x rounded to float. x87 (FLT_EVAL_METHOD 2) keeps a float result in a register, rounded
// to the 53 bits the build's -mpc64 sets, and only a store rounds it to float. A converted
// int, or a sum, difference or product of two floats, is exact in 53 bits here, so the store
// rounds it once, as other machines do. Pay and tax are 0 or between 1 and 2^36 in
// magnitude, and the differences multiples of 2^-15, so x87's wider exponent range, which
// would differ near float's subnormals or its overflow, never shows.
[[nodiscard]] float rounded(float x) {
  if constexpr (FLT_EVAL_METHOD != 2) {
    return x;
  } else {
    volatile float v = x;
    return v;
  }
}

// Discards the rest of the line, its newline included; false when input ends first.
[[nodiscard]] bool skipline() {
  for (;;) {
    int c = nextc();
    if (c == '\n') return true;
    if (c == EOF) return false;
  }
}

// Prompts until a number of hours is read and its line discarded; false when input ends
// first.
[[nodiscard]] bool readhours(std::int32_t *hours) {
  printf("hours: ");
  for (;;) {
    if (scanint(hours) == 1) break;
    puts("input err");
    // The character that stopped the number belongs to the bad line; when it is the line
    // end itself, the next line is a fresh answer.
    int c = nextc();
    if (c == EOF || (c != '\n' && !skipline())) return false;
    printf("hours: ");
  }
  return skipline();
}

// Shows the tariff menu until a tariff is chosen into *rate; false on "q" or when input
// ends.
[[nodiscard]] bool readrate(float *rate) {
  for (;;) {
    puts("Choose tarif:");
    printf("a) $%.2f/h\tb) $%.2f/h\n", static_cast<double>(rates[0]),
           static_cast<double>(rates[1]));
    printf("c) $%.2f/h\td) $%.2f/h\n", static_cast<double>(rates[2]),
           static_cast<double>(rates[3]));
    printf("q) exit\nInput: ");
    int c = nextc();
    if (c == EOF || (c != '\n' && !skipline()) || c == 'q') return false;
    if (c >= 'a' && c <= 'd') {
      *rate = rates[c - 'a'];
      return true;
    }
    puts("input err");
  }
}

// The gross pay with hours past 40 at one and a half times the rate; the overtime part is
// summed in double precision, the rest stays single. Under -mpc64 each double operation is
// rounded to double already, so only the floats need rounded().
[[nodiscard]] float gross(std::int32_t hours, float rate) {
  if (hours <= 40) return rounded(rounded(static_cast<float>(hours)) * rate);
  float base = rounded(40.0f * rate);
  double extra = 1.5 * static_cast<double>(rate) * static_cast<double>(hours - 40);
  return rounded(static_cast<float>(extra + static_cast<double>(base)));
}

// The tax in three bands of gross pay: 15% up to 300, 20% of what lies above up to 450,
// 25% of what lies above 450.
[[nodiscard]] float tax(float g) {
  if (g <= 300.0f) return rounded(static_cast<float>(0.15 * static_cast<double>(g)));
  if (g <= 450.0f)
    return rounded(static_cast<float>(45.0 + 0.20 * static_cast<double>(rounded(g - 300.0f))));
  return rounded(
      static_cast<float>(75.0 + 0.25 * static_cast<double>(rounded(rounded(g - 300.0f) - 150.0f))));
}

}  // namespace

int main() {
  setstreams();
  std::int32_t hours = 0;
  float rate = 0.0f;
  while (readhours(&hours) && readrate(&rate)) {
    float g = gross(hours, rate);
    float t = tax(g);
    printf("Acc: %.3f\nTax: %.3f\nReceived: %.3f\n", static_cast<double>(g), static_cast<double>(t),
           static_cast<double>(rounded(g - t)));
  }
  checkstdout();
  return 0;
}
