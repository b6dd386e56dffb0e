// A real end of input under the smallest address space a program still loads in: the same
// bytes and status as without a limit. The smallest is found by stepping the limit down,
// since it depends on the machine's C library and loader.
#include <csignal>
#include <string>

#include "runner.h"

namespace {

using ::PrintTo;

constexpr long step = 4L << 10;    // the limit's resolution, a page
constexpr long roomy = 64L << 20;  // a limit every program loads in
// Limits above the smallest at which the C library's own buffers still fail.
constexpr long above[] = {0, 1 * step, 4 * step, 16 * step, 32 * step};

struct endrow {
  std::string name;
  const char *prog;
  std::string in;
};

// Whether the loader got the program running: it ends with status 127 when it cannot map
// the libraries or allocate the first thread's data, a status no program here gives. i386's
// loader, a page or two above that, dies of SIGSEGV on an allocation of its own that fails
// after the libraries are mapped, before the program has run or written a byte.
bool loads(const outcome &r) {
  return r.status != 127 && (r.status != 128 + SIGSEGV || !r.out.empty());
}

// The smallest limit, to a page, at which prog loads on input in.
long smallest(const char *prog, const std::string &in) {
  long fits = roomy, fails = 0;
  while (fits - fails > step) {
    long mid = (fits + fails) / 2 / step * step;
    runopts opts;
    opts.memory_limit = mid;
    (loads(runprog(prog, in, opts)) ? fits : fails) = mid;
  }
  return fits;
}

class tightspace : public testing::TestWithParam<endrow> {};

TEST_P(tightspace, ends_as_without_a_limit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  if (underemulator()) GTEST_SKIP() << "the limit would hold the emulator, not the program";
  const endrow &r = GetParam();
  const char *prog = progpath(r.prog);
  outcome usual = runprog(prog, r.in);
  long least = smallest(prog, r.in);
  int compared = 0;
  for (long extra : above) {
    SCOPED_TRACE("address space of " + std::to_string(least + extra) + " bytes");
    runopts opts;
    opts.memory_limit = least + extra;
    outcome o = runprog(prog, r.in, opts);
    if (!loads(o)) continue;
    expect_outcome(o, usual.out, usual.status);
    compared++;
  }
  // A limit the program loads at was tried, or the row has tested nothing.
  EXPECT_GT(compared, 0) << "loaded at none of the limits from " << least << " bytes";
}

// Regression: each reported "read error on standard input: Cannot allocate memory" with
// status 2, the C library having failed to allocate the buffer of standard input.
const endrow rows[] = {
    {"evenodd_empty", "evenodd", ""},   {"evenodd_blanks", "evenodd", " \n\t \n"},
    {"powcalc_empty", "powcalc", ""},   {"powcalc_blanks", "powcalc", " \n\t \n"},
    {"tobase_empty", "tobase", ""},     {"tobase_blanks", "tobase", " \n\t \n"},
    {"payroll_empty", "payroll", ""},   {"payroll_blanks", "payroll", " \n\t \n"},
    {"primes_empty", "primes", ""},     {"primes_blanks", "primes", " \n\t \n"},
    {"countei_empty", "countei", ""},   {"countei_text", "countei", "ei ei\n"},
    {"guessnum_empty", "guessnum", ""}, {"guessnum_blanks", "guessnum", " \n\t \n"},
    {"massives_empty", "massives", ""}, {"massives_blanks", "massives", " \n\t \n"},
};

INSTANTIATE_TEST_SUITE_P(end_of_input, tightspace, testing::ValuesIn(rows), rowname);

}  // namespace
