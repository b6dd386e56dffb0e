#include "runner.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "programs.h"

namespace {

long long now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Opens path as descriptor fd of the child, or ends the child with status 126.
void redirect(const char *path, int flags, int fd) {
  int f = open(path, flags);
  if (f < 0) _exit(126);
  dup2(f, fd);
}

// Sets resource res of the child to at most n, if n is not 0, or ends it with status 126.
void limit(int res, long n) {
  rlimit r{static_cast<rlim_t>(n), static_cast<rlim_t>(n)};
  if (n > 0 && setrlimit(res, &r)) _exit(126);
}

// Keeps the child on the CPU it is running on, or ends it with status 126.
void pin() {
  int cpu = sched_getcpu();
  if (cpu < 0) _exit(126);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  if (sched_setaffinity(0, sizeof one, &one)) _exit(126);
}

// Makes the child nobody, with no other groups, or ends it with status 126.
void asnobody() {
  constexpr unsigned nobody = 65534;
  if (setgroups(0, nullptr) || setgid(nobody) || setuid(nobody)) _exit(126);
}

// Opens a pseudo-terminal without echo and types the chunks of in on it; returns its
// slave end, which becomes the program's standard input, and sets *master to the other.
int typeahead(const feed &in, int *master) {
  int m = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m < 0 || grantpt(m) || unlockpt(m)) abort();
  int slave = open(ptsname(m), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t{};
  if (slave < 0 || tcgetattr(slave, &t)) abort();
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  if (tcsetattr(slave, TCSANOW, &t)) abort();
  for (const std::string &c : in.chunks)
    if (write(m, c.data(), c.size()) != static_cast<ssize_t>(c.size())) abort();
  *master = m;
  return slave;
}

// Where the child's standard output goes unless it is a path: a new file, unlinked at once
// and set in *file; the write end of a pipe whose reader has gone; or the harness's pipe.
int outputend(const runopts &opts, int piped, int *file) {
  if (opts.stdout_file) {
    char path[] = "/tmp/runner_XXXXXX";
    *file = mkostemp(path, O_CLOEXEC);
    if (*file < 0) abort();
    unlink(path);
    return *file;
  }
  if (!opts.stdout_unread) return piped;
  int gone[2];
  if (pipe2(gone, O_CLOEXEC)) abort();
  close(gone[0]);
  return gone[1];
}

// Reads the whole of the file open as fd from its start.
std::string contents(int fd) {
  std::string r;
  char buf[65536];
  for (ssize_t n; (n = pread(fd, buf, sizeof buf, static_cast<off_t>(r.size()))) > 0;)
    r.append(buf, static_cast<size_t>(n));
  return r;
}

// The environment of the program: the settings of opts, then the harness's own; a name set
// twice takes the first value, the one that getenv finds.
std::vector<char *> environment(const runopts &opts) {
  std::vector<char *> env;
  for (const std::string &s : opts.environment) env.push_back(const_cast<char *>(s.c_str()));
  for (char **e = environ; *e; e++) env.push_back(*e);
  env.push_back(nullptr);
  return env;
}

// The program's arguments: prog, after the words of CONSOLEPROGRAMS_EMULATOR when a cross
// build's tests run under an emulator; *words holds their text.
std::vector<char *> arguments(const char *prog, std::string *words) {
  const char *e = getenv("CONSOLEPROGRAMS_EMULATOR");
  *words = e ? e : "";
  std::vector<char *> argv;
  char *save = nullptr;
  for (char *w = strtok_r(words->data(), " ", &save); w; w = strtok_r(nullptr, " ", &save))
    argv.push_back(w);
  argv.push_back(const_cast<char *>(prog));
  argv.push_back(nullptr);
  return argv;
}

[[noreturn]] void child(char *const *argv, int in, int out, int err, const runopts &opts,
                        char *const *env) {
  // The harness ignores SIGPIPE; the program under test must see it as usual, unless its
  // output is a pipe without a reader.
  signal(SIGPIPE, opts.stdout_unread ? SIG_IGN : SIG_DFL);
  if (opts.stdin_path)
    redirect(opts.stdin_path, O_RDONLY, 0);
  else
    dup2(in, 0);
  if (opts.stall) fcntl(0, F_SETFL, O_NONBLOCK);
  if (opts.stdout_path)
    redirect(opts.stdout_path, O_WRONLY | O_TRUNC, 1);
  else
    dup2(out, 1);
  if (opts.stdout_limit > 0) {
    rlimit size{static_cast<rlim_t>(opts.stdout_limit), static_cast<rlim_t>(opts.stdout_limit)};
    if (setrlimit(RLIMIT_FSIZE, &size)) _exit(126);
    // Ignored, the signal stays ignored in the program, whose writes then fail instead.
    signal(SIGXFSZ, SIG_IGN);
  }
  dup2(err, 2);
  limit(RLIMIT_AS, opts.memory_limit);
  limit(RLIMIT_STACK, opts.stack_limit);
  if (opts.one_cpu) pin();
  limit(RLIMIT_NPROC, opts.process_limit);
  if (opts.process_limit > 0 && getuid() == 0) asnobody();
  execve(argv[0], argv, env);
  _exit(127);
}

}  // namespace

outcome runfeed(const char *prog, const feed &in, runopts opts) {
  signal(SIGPIPE, SIG_IGN);
  int inp[2], out[2], err[2];
  if (pipe2(inp, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) abort();
  int held = -1;  // the write end of a stalled input, open but silent while the program runs
  if (opts.stall) {
    for (const std::string &c : in.chunks)
      if (write(inp[1], c.data(), c.size()) != static_cast<ssize_t>(c.size())) abort();
    held = inp[1];
  }
  int master = -1, slave = -1;  // the terminal of a typed input, open until the program ends
  if (opts.terminal) slave = typeahead(in, &master);
  int childin = opts.stdin_fd >= 0 ? opts.stdin_fd : opts.terminal ? slave : inp[0];
  int file = -1;  // the file that takes the output, if any
  int childout = outputend(opts, out[1], &file);
  std::vector<char *> env = environment(opts);
  std::string words;
  std::vector<char *> argv = arguments(prog, &words);
  pid_t pid = fork();
  if (pid < 0) abort();
  if (pid == 0) child(argv.data(), childin, childout, err[1], opts, env.data());
  close(inp[0]);
  if (slave >= 0) close(slave);
  if (childout != out[1] && childout != file) close(childout);
  close(out[1]);
  close(err[1]);
  fcntl(inp[1], F_SETFL, O_NONBLOCK);

  outcome r{"", "", -1, false};
  int infd = inp[1];
  size_t chunk = 0, sent = 0;  // the chunk being written (the endless text after the last)
  long long writeat = 0;       // no byte of the next chunk is written before this time
  bool endless = !in.endless.empty();
  auto stopwriting = [&] {
    if (infd >= 0) close(infd);
    infd = -1;
  };
  if (held >= 0) infd = -1;
  if (opts.stdin_path || opts.stdin_fd >= 0 || opts.terminal || (in.chunks.empty() && !endless))
    stopwriting();
  bool outopen = true, erropen = true;
  long long deadline = now_ms() + opts.limit_ms;
  while (outopen || erropen) {
    long long now = now_ms(), left = deadline - now;
    if (left <= 0) {
      r.timedout = true;
      kill(pid, SIGKILL);
      break;
    }
    bool pausing = infd >= 0 && now < writeat;
    if (pausing) left = std::min(left, writeat - now);
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {infd, POLLOUT, 0}};
    if (!outopen) fds[0].fd = -1;
    if (!erropen) fds[1].fd = -1;
    if (pausing) fds[2].fd = -1;
    if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) abort();
    char buf[65536];
    for (int i = 0; i < 2; i++) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0 && i == 0 && opts.stdout_reader) {
        if (!opts.stdout_reader(std::string_view(buf, static_cast<size_t>(n)))) {
          close(out[0]);
          out[0] = -1;
          outopen = false;
        }
      } else if (n > 0) {
        (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        (i == 0 ? outopen : erropen) = false;
      }
    }
    if (fds[2].fd < 0 || !(fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) continue;
    const std::string &text = chunk < in.chunks.size() ? in.chunks[chunk] : in.endless;
    ssize_t n = text.size() > sent ? write(infd, text.data() + sent, text.size() - sent) : 0;
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      stopwriting();  // the program has closed its input, or ended
      continue;
    }
    if (n > 0) sent += static_cast<size_t>(n);
    if (sent < text.size()) continue;
    sent = 0;
    if (chunk < in.chunks.size()) {
      chunk++;
      writeat = now_ms() + in.pause_ms;
    }
    if (chunk == in.chunks.size() && !endless) stopwriting();
  }
  stopwriting();
  if (held >= 0) close(held);
  if (out[0] >= 0) close(out[0]);
  close(err[0]);
  int ws = 0;
  while (waitpid(pid, &ws, 0) < 0 && errno == EINTR) {}
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  if (master >= 0) close(master);
  if (file >= 0) {
    r.out = contents(file);
    close(file);
  }
  return r;
}

outcome runprog(const char *prog, std::string_view input, runopts opts) {
  feed in;
  if (!input.empty()) in.chunks.emplace_back(input);
  return runfeed(prog, in, opts);
}

bool underemulator() {
  const char *e = getenv("CONSOLEPROGRAMS_EMULATOR");
  return e && *e;
}

const char *progpath(std::string_view name) {
  for (const auto &p : programs)
    if (name == p.name) return p.path;
  ADD_FAILURE() << "no program called " << name;
  return "/nonexistent";
}

void expect_outcome(const outcome &r, std::string_view out, int status, const normaliser &normal) {
  std::string fault;
  std::string got = normal ? normal(r.out, &fault) : r.out;
  EXPECT_FALSE(r.timedout) << "ran past its time limit";
  EXPECT_EQ(fault, "");
  EXPECT_EQ(got, out);
  EXPECT_EQ(r.status, status);
  EXPECT_EQ(r.err, "");
}

void expect_transcript(const char *prog, const transcript &row, const normaliser &normal) {
  expect_outcome(runprog(prog, row.in), row.out, row.status, normal);
}
