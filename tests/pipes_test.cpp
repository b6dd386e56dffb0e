// Every program that asks, driven through pipes as a script drives it: each answer is
// written only once its question has arrived. A question held in the program's buffer
// while it waits for the answer never arrives, and the wait's limit catches that deadlock;
// what the whole dialogue printed must then be what the same answers written at once give.
#include <string>
#include <vector>

#include "runner.h"
#include "texts.h"

namespace {

using ::PrintTo;

// An answer and the text the output ends with once its question has arrived.
struct turn {
  std::string question;
  std::string answer;
};

struct dialogue {
  std::string name;
  const char *prog;
  std::vector<turn> turns;
};

class pipes : public testing::TestWithParam<dialogue> {};

TEST_P(pipes, each_question_comes_before_its_answer) {
  const dialogue &d = GetParam();
  std::string all;
  std::vector<std::string> questions;
  feed answers;
  for (const turn &t : d.turns) {
    all += t.answer;
    questions.push_back(t.question);
    answers.push_back(t.answer);
  }
  outcome whole = runprog(progpath(d.prog), all);
  outcome played = runfeed(progpath(d.prog), answers, {.in = from::fed{.questions = questions}});
  expect_outcome(played, whole.out, whole.status);
}

const std::string menuend = "\tExit - g\n\n\n";

const dialogue dialogues[] = {
    {"guessnum_to_the_number", "guessnum", {{"?\n", "b\n"}, {"?\n", "l\n"}, {"?\n", "y\n"}}},
    {"payroll_two_pays",
     "payroll",
     {{text::payroll::hours, "40\n"},
      {"Input: ", "b\n"},
      {text::payroll::hours, "45\n"},
      {"Input: ", "d\n"},
      {text::payroll::hours, "1\n"},
      {"Input: ", "q\n"}}},
    {"payroll_input_err",
     "payroll",
     {{text::payroll::hours, "x\n"}, {text::payroll::hours, "8\n"}, {"Input: ", "e\n"}}},
    {"massives_size_fill_function",
     "massives",
     {{menuend, "a\n"},
      {"Input: ", "3\n"},
      {menuend, "b\n"},
      {"Input: ", "4 5 6\n"},
      {"[2]\t6\n", "\n"},
      {menuend, "d\n"},
      {"\tExit - 0\n", "2\n"},
      {"Input: ", "0 2\n"},
      {"Input: ", "0\n\n"},  // the line after the function menu's 0 is thrown away
      {menuend, "g\n"}}},
    {"powcalc_two_powers",
     "powcalc",
     {{text::powcalc::next, "2 10\n"},
      {text::powcalc::next, "1.5 -2\n"},
      {text::powcalc::next, "q\n"}}},
    {"evenodd_to_zero", "evenodd", {{"num: ", "3\n"}, {"num: ", "-4\n"}, {"num: ", "0\n"}}},
    {"tobase_two_numbers",
     "tobase",
     {{text::tobase::next, "10 2\n"},
      {text::tobase::next, "255 11\n"},
      {text::tobase::next, "-1 2\n"},
      {text::tobase::next, "q\n"}}},
    {"primes_one_number", "primes", {{text::primes::head, "20\n"}}},
    {"countei_one_text", "countei", {{text::countei::head, "either ei #"}}},
};

INSTANTIATE_TEST_SUITE_P(dialogues, pipes, testing::ValuesIn(dialogues), rowname);

}  // namespace
