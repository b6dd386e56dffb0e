// On a terminal every prompt must be on the screen before the program waits for input,
// also when standard output goes to a pipe (massives | tee session.log). The program starts
// with the descriptors the harness gives it and no others.
#include <string>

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
  outcome ended = runfeed(progpath(p.name), {{"\x04"}, false, ""}, {.in = from::terminal{}});
  EXPECT_FALSE(ended.timedout) << "did not end at end of input";
}

INSTANTIATE_TEST_SUITE_P(first, tty, testing::ValuesIn(prompts), rowname);

// tests/prompts.h has the first prompt of every program that reads input.
TEST(tty, prompt_of_every_program_that_reads) {
  EXPECT_EQ(uncovered(prompts, &firstprompt::name, takes::readers), "");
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
