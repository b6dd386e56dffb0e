// Every program that asks, driven through pipes as a script drives it: each answer is
// written only once its question has arrived. A question held in the program's buffer
// while it waits for the answer never arrives, and the wait's limit catches that deadlock;
// what the whole dialogue printed must then be what the same answers written at once give.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "runner.h"
#include "texts.h"

namespace {

using ::PrintTo;

constexpr int patience_ms = 30000;  // long past any answer on a busy machine: only a hang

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

struct child {
  pid_t pid;
  int in;   // the write end of its standard input
  int out;  // the read end of its standard output
};

child start(const char *prog) {
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC)) abort();
  pid_t pid = fork();
  if (pid < 0) abort();
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);
    dup2(in[0], 0);
    dup2(out[1], 1);
    execprog(prog);
  }
  close(in[0]);
  close(out[1]);
  return {pid, in[1], out[0]};
}

long long now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Reads the child's output into *got until it has grown past from and ends with tail, or
// until the output ends or patience runs out; true when the tail came.
bool await(const child &c, std::string *got, std::size_t from, const std::string &tail) {
  long long deadline = now_ms() + patience_ms;
  auto arrived = [&] { return got->size() > from && got->ends_with(tail); };
  while (!arrived()) {
    long long left = deadline - now_ms();
    pollfd p{c.out, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[4096];
    ssize_t n = read(c.out, buf, sizeof buf);
    if (n <= 0) return false;
    got->append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

// Reads the rest of the child's output into *got; false when it does not end in patience.
bool drain(const child &c, std::string *got) {
  long long deadline = now_ms() + patience_ms;
  for (;;) {
    long long left = deadline - now_ms();
    pollfd p{c.out, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[4096];
    ssize_t n = read(c.out, buf, sizeof buf);
    if (n <= 0) return n == 0;
    got->append(buf, static_cast<std::size_t>(n));
  }
}

// Plays the dialogue turn by turn, then closes the input and takes the rest of the output.
outcome play(const dialogue &d) {
  signal(SIGPIPE, SIG_IGN);
  child c = start(progpath(d.prog));
  outcome r{"", "", -1, false, false, ""};
  for (std::size_t i = 0; i < d.turns.size() && !r.timedout; i++) {
    const turn &t = d.turns[i];
    if (!await(c, &r.out, i == 0 ? 0 : r.out.size(), t.question)) {
      ADD_FAILURE() << "question " << i << " never came: \"" << t.question << '"';
      r.timedout = true;
      kill(c.pid, SIGKILL);
      break;
    }
    if (write(c.in, t.answer.data(), t.answer.size()) != static_cast<ssize_t>(t.answer.size()))
      ADD_FAILURE() << "answer " << i << " was not taken";
  }
  close(c.in);
  if (!r.timedout && !drain(c, &r.out)) {
    ADD_FAILURE() << "the output never ended";
    r.timedout = true;
    kill(c.pid, SIGKILL);
  }
  close(c.out);
  int ws = 0;
  while (waitpid(c.pid, &ws, 0) < 0) {}
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  return r;
}

class pipes : public testing::TestWithParam<dialogue> {};

TEST_P(pipes, each_question_comes_before_its_answer) {
  const dialogue &d = GetParam();
  std::string all;
  for (const turn &t : d.turns) all += t.answer;
  outcome whole = runprog(progpath(d.prog), all);
  outcome played = play(d);
  EXPECT_FALSE(played.timedout);
  EXPECT_EQ(played.out, whole.out);
  EXPECT_EQ(played.status, whole.status);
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
