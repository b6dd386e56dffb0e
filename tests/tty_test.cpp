// On a terminal every prompt must be on the screen before the program waits for input,
// also when standard output goes to a pipe (massives | tee session.log).
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "prompts.h"
#include "runner.h"

namespace {

// Reads from fd until want has arrived or limit_ms has passed; returns what came.
std::string readfor(int fd, size_t want, int limit_ms) {
  std::string got;
  while (got.size() < want) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, limit_ms) <= 0) break;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

// Waits up to limit_ms for the child to end; kills it and returns false if it does not.
bool ended(pid_t pid, int limit_ms) {
  int ws = 0;
  for (int waited = 0; waited < limit_ms; waited += 10) {
    if (waitpid(pid, &ws, WNOHANG) == pid) return true;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &ws, 0);
  return false;
}

class tty : public testing::TestWithParam<firstprompt> {};

TEST_P(tty, prompt_arrives_before_input) {
  const firstprompt &p = GetParam();
  const char *prog = progpath(p.name);
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const char *slavename = ptsname(master);
  ASSERT_NE(slavename, nullptr);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setsid();
    int slave = open(slavename, O_RDWR);
    if (slave < 0) _exit(126);
    dup2(slave, 0);
    dup2(out[1], 1);
    close(out[0]);
    close(master);
    execl(prog, prog, static_cast<char *>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string got = readfor(out[0], p.prompt.size(), 5000);
  EXPECT_EQ(got, p.prompt);
  // A control-D at the start of a line is end of input on a terminal.
  ASSERT_EQ(write(master, "\x04", 1), 1);
  readfor(out[0], SIZE_MAX, 5000);
  EXPECT_TRUE(ended(pid, 5000)) << "did not end at end of input";
  close(out[0]);
  close(master);
}

INSTANTIATE_TEST_SUITE_P(first, tty, testing::ValuesIn(prompts), rowname);

}  // namespace
