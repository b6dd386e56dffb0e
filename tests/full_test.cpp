// A failed standard output (a full disk) is never passed off as success: every program
// stops promptly, also in the middle of long work or of a dialogue that input would keep
// going, and ends with status 2 and one line on standard error.
#include <string>

#include "runner.h"

namespace {

struct fullrow {
  const char *prog;
  const char *name;
  std::string in;
};
void PrintTo(const fullrow &r, std::ostream *os) { *os << r.prog << '_' << r.name; }

// n copies of s: a dialogue that would go on for as long as input lasts.
std::string repeat(std::string_view s, int n) {
  std::string r;
  for (int i = 0; i < n; i++) r += s;
  return r;
}

const fullrow rows[] = {
    {"massives", "quit", "g\n"},
    {"massives", "end_of_input", ""},
    {"massives", "endless_dialogue", std::string(1 << 20, '\n')},
    {"massives", "listing", "a\n10000\nb\ng\nc\ng\n"},
    {"massives", "index_list_over_wide_range",
     "a\n2\nb\n-2000000000 2000000000\n\nd\n13\n0\n\ng\n"},
    {"accmachine", "run", ""},
    {"accmachine", "end_of_input", "5\n"},
    {"accmachine", "endless_dialogue", std::string(1 << 20, '\n')},
    {"guessnum", "game", "l\nb\ny\n"},
    {"guessnum", "end_of_input", ""},
    {"guessnum", "endless_dialogue", repeat("x\n", 1 << 19)},
    {"payroll", "cycle_then_quit", "40\na\n10\nq\n"},
    {"payroll", "end_of_input", ""},
    {"payroll", "endless_cycles", repeat("40\na\n", 1 << 18)},
    {"payroll", "endless_bad_hours", repeat("x\n", 1 << 19)},
    {"payroll", "endless_bad_choices", "40\n" + repeat("x\n", 1 << 19)},
    {"powcalc", "pair", "2 10\n"},
    {"powcalc", "quit", "q\n"},
    {"powcalc", "endless_pairs", repeat("2 10\n", 200000)},
    {"tobase", "pair_then_quit", "10 2\nq\n"},
    {"tobase", "end_of_input", ""},
    {"tobase", "endless_pairs", repeat("5 2\n", 1 << 18)},
    {"tobase", "endless_complaints", repeat("5 1\n", 1 << 18)},
    {"primes", "long_list", "100000000\n"},
    {"primes", "top_of_range", "9223372036854775807\n"},
    {"primes", "short_list", "10\n"},
    {"primes", "nothing_to_list", "1\n"},
    {"primes", "no_number", "abc\n"},
    {"evenodd", "list", "1\n2\n0\n"},
    {"evenodd", "end_of_input", ""},
    {"evenodd", "endless_list", repeat("1\n", 1 << 19)},
    {"countei", "text", "eiei#"},
};

class full : public testing::TestWithParam<fullrow> {};

TEST_P(full, stops_with_status_2) {
  const fullrow &r = GetParam();
  std::string prog = std::string(BINDIR) + "/" + r.prog;
  runopts opts;
  opts.stdout_path = "/dev/full";
  opts.limit_ms = 5000;
  outcome o = runprog(prog.c_str(), r.in, opts);
  EXPECT_FALSE(o.timedout) << "did not stop after the output failed";
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            std::string(r.prog) + ": write error on standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(output, full, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<fullrow> &i) {
                           return std::string(i.param.prog) + "_" + i.param.name;
                         });

}  // namespace
