// On a terminal every prompt must be on the screen before the program waits for input,
// also when standard output goes to a pipe (massives | tee session.log). The program starts
// with the descriptors the harness gives it and no others.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "coverage.h"
#include "prompts.h"
#include "runner.h"

namespace {

using ::PrintTo;

class tty : public testing::TestWithParam<firstprompt> {};

TEST_P(tty, prompt_arrives_before_input) {
  const firstprompt &p = GetParam();
  // Nothing is typed: the run is stopped once the program waits at its first read, so the
  // pipe holds only what it wrote out before that read.
  runopts opts;
  opts.in = from::terminal{};
  opts.stop = stopat::waiting;
  outcome waiting = runfeed(progpath(p.name), {}, opts);
  EXPECT_TRUE(waiting.stopped) << "did not wait for input";
  EXPECT_EQ(waiting.out, p.prompt);
  if (!underemulator()) {
    EXPECT_EQ(waiting.fds, "0 1 2");
  }
  // A control-D at the start of a line is end of input on a terminal.
  outcome ended = runfeed(progpath(p.name), {"\x04"}, {.in = from::terminal{}});
  EXPECT_FALSE(ended.timedout) << "did not end at end of input";
}

INSTANTIATE_TEST_SUITE_P(first, tty, testing::ValuesIn(prompts), rowname);

// tests/prompts.h has the first prompt of every program that reads input.
TEST(tty, prompt_of_every_program_that_reads) {
  EXPECT_EQ(uncovered(prompts, &firstprompt::name, takes::readers), "");
}

// Ctrl-D at each prompt of each program: end of input at a terminal, typed after the lines
// that bring the program to that prompt, ends it with the README's status for the end of
// input and the bytes that the same lines give through a pipe that closes after them. After
// a line left unfinished, a first Ctrl-D hands it over and a second one ends the input.
struct eofrow {
  std::string name;
  const char *prog;
  std::string typed;  // the lines before the Ctrl-D
};

// The status at the end of the input, as the README's table gives it.
int endstatus(std::string_view prog) {
  return prog == "massives" || prog == "guessnum" || prog == "primes" ? 1 : 0;
}

std::vector<eofrow> eofrows() {
  const std::string filled = "a\n1\nb\n5\n\nd\n";  // a fill, then the function menu
  const std::pair<const char *, std::vector<std::pair<const char *, std::string>>> prompts[] = {
      {"massives",
       {{"menu", ""},
        {"menu_line_unfinished", "g"},
        {"size", "a\n"},
        {"fill", "a\n2\nb\n"},
        {"fill_inside_line", "a\n2\nb\n1 "},
        {"function", filled},
        {"range", filled + "2\n"},
        {"threshold", filled + "4\n"},
        {"multiple", filled + "14\n"}}},
      {"guessnum", {{"first_answer", ""}, {"second_answer", "l\n"}, {"answer_unfinished", "l"}}},
      {"payroll", {{"hours", ""}, {"choice", "40\n"}, {"second_hours", "40\na\n"}}},
      {"powcalc", {{"first_pair", ""}, {"exponent", "2 "}, {"second_pair", "2 10\n"}}},
      {"tobase", {{"first_pair", ""}, {"base", "10 "}, {"second_pair", "10 2\n"}}},
      {"primes", {{"number", ""}}},
      {"evenodd", {{"first_number", ""}, {"third_number", "1\n2\n"}}},
      {"countei", {{"text", ""}, {"text_unfinished", "ei e"}}},
  };
  std::vector<eofrow> rows;
  for (const auto &[prog, at] : prompts)
    for (const auto &[what, typed] : at)
      rows.push_back({std::string(prog) + "_" + what, prog, typed});
  return rows;
}

class ctrld : public testing::TestWithParam<eofrow> {};

TEST_P(ctrld, ends_as_the_input_does) {
  const eofrow &r = GetParam();
  bool midline = !r.typed.empty() && !r.typed.ends_with('\n');
  outcome piped = runprog(progpath(r.prog), r.typed);
  outcome o = runprog(progpath(r.prog), r.typed + (midline ? "\x04\x04" : "\x04"),
                      {.in = from::terminal{}});
  EXPECT_EQ(piped.status, endstatus(r.prog)) << "through a pipe";
  expect_outcome(o, piped.out, endstatus(r.prog));
}

INSTANTIATE_TEST_SUITE_P(prompts, ctrld, testing::ValuesIn(eofrows()), rowname);

TEST(ctrld, rows_for_every_program_that_reads) {
  EXPECT_EQ(uncovered(eofrows(), &eofrow::prog, takes::readers), "");
}

struct fdrow {
  const char *name;
  bool noerror;     // whether it starts without standard error
  target output;    // where its standard output goes
  const char *fds;  // those it has open while it waits for input
};

// Exactly what the harness gives: a descriptor it leaked, or one the program opened and
// kept, shows as one too many; a closed one stays closed.
const fdrow fdrows[] = {
    {"standard_three", false, to::kept{}, "0 1 2"},
    {"output_opened_by_path", false, to::path{"/dev/null"}, "0 1 2"},
    {"standard_error_closed", true, to::kept{}, "0 1"},
};

class descriptors : public testing::TestWithParam<fdrow> {};

TEST_P(descriptors, are_those_given) {
  if (underemulator()) GTEST_SKIP() << "the emulator holds descriptors of its own";
  const fdrow &r = GetParam();
  runopts opts{
      .stop = stopat::waiting, .in = from::terminal{}, .out = r.output, .noerror = r.noerror};
  outcome o = runfeed(progpath("countei"), {}, opts);
  ASSERT_TRUE(o.stopped) << "did not wait for input";
  EXPECT_EQ(o.fds, r.fds);
}

INSTANTIATE_TEST_SUITE_P(open, descriptors, testing::ValuesIn(fdrows), rowname);

}  // namespace
