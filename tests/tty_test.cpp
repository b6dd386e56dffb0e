// On a terminal every prompt must be on the screen before the program waits for input,
// also when standard output goes to a pipe (massives | tee session.log).
#include <string>

#include "coverage.h"
#include "prompts.h"
#include "runner.h"

namespace {

class tty : public testing::TestWithParam<firstprompt> {};

TEST_P(tty, prompt_arrives_before_input) {
  const firstprompt &p = GetParam();
  // Nothing is typed: the program waits at its first read until it is killed, so the
  // pipe holds only what it wrote out before that read.
  runopts opts;
  opts.terminal = true;
  opts.limit_ms = 2000;
  outcome waiting = runfeed(progpath(p.name), {}, opts);
  EXPECT_TRUE(waiting.timedout) << "did not wait for input";
  EXPECT_EQ(waiting.out, p.prompt);
  // A control-D at the start of a line is end of input on a terminal.
  opts.limit_ms = 5000;
  outcome ended = runfeed(progpath(p.name), {{"\x04"}, 0, ""}, opts);
  EXPECT_FALSE(ended.timedout) << "did not end at end of input";
}

INSTANTIATE_TEST_SUITE_P(first, tty, testing::ValuesIn(prompts), rowname);

// tests/prompts.h has the first prompt of every program that reads input.
TEST(tty, prompt_of_every_program_that_reads) {
  EXPECT_EQ(uncovered(prompts, &firstprompt::name, takes::readers), "");
}

}  // namespace
