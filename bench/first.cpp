// Times how soon a program's answer starts: runs it, its standard input from a file and
// its standard output on a pipe, until the first byte after its prompt arrives, then kills
// it; prints the median of several runs in seconds.
//
//   first <runs> <program> <input file>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int prompt = 5;  // "Num: "

double now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double once(const char *prog, const char *input) {
  int fd[2];
  if (pipe(fd) != 0) exit(1);
  double t = now();
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(input, O_RDONLY);
    if (in < 0) _exit(127);
    dup2(in, 0);
    dup2(fd[1], 1);
    close(fd[0]);
    execl(prog, prog, static_cast<char *>(nullptr));
    _exit(127);
  }
  close(fd[1]);
  char buf[4096];
  ssize_t got = 0;
  for (ssize_t k; got <= prompt && (k = read(fd[0], buf, sizeof buf)) > 0;) got += k;
  double d = now() - t;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(fd[0]);
  if (got <= prompt) exit(1);
  return d;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    fputs("usage: first runs program input\n", stderr);
    return 2;
  }
  std::vector<double> t;
  for (int i = atoi(argv[1]); i > 0; i--) t.push_back(once(argv[2], argv[3]));
  if (t.empty()) return 2;
  std::sort(t.begin(), t.end());
  printf("%.6f\n", t[t.size() / 2]);
  return 0;
}
