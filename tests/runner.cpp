#include "runner.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

long long now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

[[noreturn]] void child(const char *prog, int in, int out, int err, const char *stdout_path) {
  // The harness ignores SIGPIPE; the program under test must see it as usual.
  signal(SIGPIPE, SIG_DFL);
  dup2(in, 0);
  if (stdout_path) {
    int fd = open(stdout_path, O_WRONLY);
    if (fd < 0) _exit(126);
    dup2(fd, 1);
  } else {
    dup2(out, 1);
  }
  dup2(err, 2);
  execl(prog, prog, static_cast<char *>(nullptr));
  _exit(127);
}

}  // namespace

outcome runprog(const char *prog, std::string_view input, runopts opts) {
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) abort();
  pid_t pid = fork();
  if (pid < 0) abort();
  if (pid == 0) child(prog, in[0], out[1], err[1], opts.stdout_path);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  fcntl(in[1], F_SETFL, O_NONBLOCK);

  outcome r{"", "", -1, false};
  size_t sent = 0;
  int infd = in[1];
  if (input.empty()) {
    close(infd);
    infd = -1;
  }
  bool outopen = true, erropen = true;
  long long deadline = now_ms() + opts.limit_ms;
  while (outopen || erropen) {
    long long left = deadline - now_ms();
    if (left <= 0) {
      r.timedout = true;
      kill(pid, SIGKILL);
      break;
    }
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {infd, POLLOUT, 0}};
    if (!outopen) fds[0].fd = -1;
    if (!erropen) fds[1].fd = -1;
    if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) abort();
    char buf[65536];
    for (int i = 0; i < 2; i++) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        (i == 0 ? outopen : erropen) = false;
      }
    }
    if (infd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t n = write(infd, input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<size_t>(n);
      // A program may end without reading all its input; that is not a failure.
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) {
        close(infd);
        infd = -1;
      }
    }
  }
  if (infd >= 0) close(infd);
  close(out[0]);
  close(err[0]);
  int ws = 0;
  while (waitpid(pid, &ws, 0) < 0 && errno == EINTR) {}
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  return r;
}

void PrintTo(const transcript &row, std::ostream *os) { *os << row.name; }

std::string rowname(const testing::TestParamInfo<transcript> &info) { return info.param.name; }

void expect_transcript(const char *prog, const transcript &row) {
  outcome r = runprog(prog, row.in);
  EXPECT_FALSE(r.timedout) << "ran past its time limit";
  EXPECT_EQ(r.out, row.out);
  EXPECT_EQ(r.status, row.status);
  EXPECT_EQ(r.err, "");
}

// Replaces every printed address with "@" after checking that it equals element 0's
// address plus 4 times the index printed before it on its line.
std::string unaddress(const std::string &out, std::string *fault) {
  std::string r;
  bool havebase = false;
  std::uint64_t base = 0;
  size_t pos = 0;
  for (size_t at; (at = out.find("0x", pos)) != std::string::npos;) {
    size_t end = at + 2;
    while (end < out.size() && std::isxdigit(static_cast<unsigned char>(out[end]))) end++;
    std::uint64_t addr = std::strtoull(out.substr(at + 2, end - at - 2).c_str(), nullptr, 16);
    size_t line = out.rfind('\n', at);
    line = line == std::string::npos ? 0 : line + 1;
    size_t br = out.rfind('[', at);
    if (br == std::string::npos || br < line) {
      *fault += "address without an index: " + out.substr(line, end - line) + "\n";
    } else {
      long long index = std::strtoll(out.c_str() + br + 1, nullptr, 10);
      std::uint64_t b = addr - 4u * static_cast<std::uint64_t>(index);
      if (havebase && b != base)
        *fault += "address does not belong to its index: " + out.substr(line, end - line) + "\n";
      havebase = true;
      base = b;
    }
    r += out.substr(pos, at - pos) + "@";
    pos = end;
  }
  return r + out.substr(pos);
}
