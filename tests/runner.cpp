#include "runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "programs.h"

namespace {

constexpr const char *emulatorvar = "CONSOLEPROGRAMS_EMULATOR";

long long now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// Opens path as descriptor fd of the child, or ends the child with status 126.
void redirect(const char *path, int flags, int fd) {
  int f = open(path, flags | O_CLOEXEC);
  if (f < 0 || dup2(f, fd) < 0) _exit(126);
  if (f != fd) close(f);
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

// The reserved user and its copy of the program below exist to catch a program that crashes or
// hangs when it cannot start a thread (a process limit that is reached): root is exempt from
// the limit, so a harness run as root would see that path pass without ever taking it.

// The ids Debian reserves and gives nobody.
constexpr unsigned firstreserved = 65000, reservedids = 534;

// Whether this process now holds the name, in the abstract socket namespace, which it keeps
// until it ends and which no other process can hold meanwhile.
bool claim(const std::string &name) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path + 1, name.data(), std::min(name.size(), sizeof a.sun_path - 1));
  auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (fd >= 0 && bind(fd, reinterpret_cast<const sockaddr *>(&a), len) == 0) return true;
  if (fd >= 0) close(fd);
  return false;
}

// The user, and group, that a harness run as root starts a process-limited program as: one
// of the reserved ids, which no daemon runs as, claimed for the harness's lifetime under a
// name of its own, so that no other harness running at the same time takes it and counts
// against the limit, as they would for user nobody: past the limit, the program's exec
// would fail. The search starts at an id picked by the process id.
unsigned reserveduser() {
  static const unsigned id = [] {
    auto from = static_cast<unsigned>(getpid()) % reservedids;
    for (unsigned i = 0; i < reservedids; i++) {
      unsigned at = firstreserved + (from + i) % reservedids;
      if (claim("consoleprograms-user-" + std::to_string(at))) return at;
    }
    return firstreserved + from;
  }();
  return id;
}

// Makes the child the user and group id, with no other groups, or ends it with status 126.
void becomeuser(unsigned id) {
  if (setgroups(0, nullptr) || setgid(id) || setuid(id)) _exit(126);
}

// The directory for the harness's files: TMPDIR when set, else /tmp.
std::string tmpdir() {
  const char *t = getenv("TMPDIR");
  return t && *t ? t : "/tmp";
}

// Copies the file at from to a new file at to, mode 755; false when that fails.
bool copyfile(const char *from, const std::string &to) {
  int in = open(from, O_RDONLY | O_CLOEXEC);
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755);
  bool ok = in >= 0 && out >= 0 && fchmod(out, 0755) == 0;
  char buf[65536];
  ssize_t n = 0;
  while (ok && (n = read(in, buf, sizeof buf)) > 0) ok = write(out, buf, n) == n;
  if (in >= 0) close(in);
  if (out >= 0 && close(out)) ok = false;
  return ok && n == 0;
}

// Whether the reserved user may run the file at path.
bool reservedruns(const std::string &path) {
  unsigned id = reserveduser();
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    becomeuser(id);
    _exit(access(path.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int ws = 0;
  while (waitpid(pid, &ws, 0) < 0 && errno == EINTR) {}
  return WIFEXITED(ws) && WEXITSTATUS(ws) == 0;
}

// Removes a copy that sharedcopy made, and its directory.
void dropcopy(const std::string &path) {
  unlink(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
}

// A copy of prog that the reserved user may run, in a fresh directory of mode 755 under TMPDIR or,
// when that user cannot reach that, /tmp; empty, with *why set, when neither will do.
std::string sharedcopy(const char *prog, std::string *why) {
  for (const std::string &base : {tmpdir(), std::string("/tmp")}) {
    std::string dir = base + "/runner_XXXXXX";
    if (!mkdtemp(dir.data()) || chmod(dir.c_str(), 0755)) {
      *why = "cannot make a directory under " + base;
      continue;
    }
    std::string copy = dir + "/" + std::string(prog).substr(std::string(prog).rfind('/') + 1);
    if (copyfile(prog, copy) && reservedruns(copy)) return copy;
    *why = "user " + std::to_string(reserveduser()) + " cannot run a copy of " + std::string(prog) +
           " under " + base;
    dropcopy(copy);
  }
  return "";
}

// The words of the emulator's command line, none when there is no emulator.
std::vector<std::string> emulator() {
  std::vector<std::string> words;
  const char *e = getenv(emulatorvar);
  for (std::string_view rest = e ? e : ""; !rest.empty();) {
    std::size_t at = rest.find(' ');
    if (at != 0) words.emplace_back(rest.substr(0, at));
    rest = at == std::string_view::npos ? "" : rest.substr(at + 1);
  }
  return words;
}

// The command line that runs prog: the emulator's words, if any, then prog.
std::vector<char *> commandline(const char *prog, std::vector<std::string> *words) {
  *words = emulator();
  words->emplace_back(prog);
  std::vector<char *> argv;
  for (std::string &w : *words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return argv;
}

// Replaces the child with its command line; an emulator is looked up in PATH.
[[noreturn]] void launch(char *const *argv, char *const *env) {
  execvpe(argv[0], argv, env);
  _exit(127);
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
  for (const std::string &c : in)
    if (write(m, c.data(), c.size()) != static_cast<ssize_t>(c.size())) abort();
  *master = m;
  return slave;
}

// Where the child's standard output goes unless it is a path: a new file, unlinked at once
// and set in *file; the write end of a pipe whose reader has gone; or the harness's pipe.
int outputend(const runopts &opts, int piped, int *file) {
  if (std::holds_alternative<to::file>(opts.out)) {
    std::string path = tmpdir() + "/runner_XXXXXX";
    *file = mkostemp(path.data(), O_CLOEXEC);
    if (*file < 0) abort();
    unlink(path.c_str());
    return *file;
  }
  if (const auto *given = std::get_if<to::fd>(&opts.out)) return given->fd;
  if (!std::holds_alternative<to::unread>(opts.out)) return piped;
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

// The number of the read system call as /proc shows it: this process's own, taken while it
// reads its own entry. Under an emulator that is the host's number, which is also what the
// entries of the programs the emulator runs show, not the number the test was built with;
// an i386 build run natively sees i386's numbers, as its programs do.
long readcall() {
  static const long nr = [] {
    long got = SYS_read;
    if (FILE *f = std::fopen("/proc/self/syscall", "r")) {
      char line[256] = "";
      if (!std::fgets(line, sizeof line, f) || std::sscanf(line, "%ld", &got) != 1) got = SYS_read;
      std::fclose(f);
    }
    return got;
  }();
  return nr;
}

// The system call that the process pid is in, as /proc shows it, and its first argument;
// false when it runs or has ended.
bool syscallof(pid_t pid, long *nr, unsigned long *arg) {
  char path[64], line[64] = "";
  std::snprintf(path, sizeof path, "/proc/%d/syscall", static_cast<int>(pid));
  FILE *f = std::fopen(path, "r");
  if (!f) return false;
  bool got = std::fgets(line, sizeof line, f) && std::sscanf(line, "%ld %lx", nr, arg) == 2;
  std::fclose(f);
  return got;
}

// Whether the process pid is blocked reading its standard input.
bool blockedread(pid_t pid) {
  long nr = -1;
  unsigned long fd = 1;
  return syscallof(pid, &nr, &fd) && nr == readcall() && fd == 0;
}

// Whether the process pid waits in a write, as on a full pipe: write follows read in every
// Linux system call table.
bool blockedwrite(pid_t pid) {
  long nr = -1;
  unsigned long fd = 0;
  return syscallof(pid, &nr, &fd) && nr == readcall() + 1;
}

// Whether nothing is left to read on probe, a descriptor of the program's input; an input
// the harness cannot probe is a file, which has nothing to wait for.
bool drained(int probe) {
  int n = 0;
  return probe < 0 || (ioctl(probe, FIONREAD, &n) == 0 && n == 0);
}

// The CPU time that the process pid has taken, in clock ticks; -1 once it has ended.
long long cputicks(pid_t pid) {
  char path[64], line[1024] = "";
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE *f = std::fopen(path, "r");
  if (!f) return -1;
  bool got = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  const char *rest = got ? std::strrchr(line, ')') : nullptr;
  char state = 0;
  unsigned long long user = 0, sys = 0;
  // After the name: the state, ten numbers, then the user and system times.
  if (!rest ||
      std::sscanf(rest, ") %c %*s %*s %*s %*s %*s %*s %*s %*s %*s %*s %llu %llu", &state, &user,
                  &sys) != 3 ||
      state == 'Z' || state == 'X')
    return -1;
  return static_cast<long long>(user + sys);
}

// The open descriptors of the process pid, in order, as "0 1 2".
std::string openfds(pid_t pid) {
  std::vector<int> fds;
  std::string dir = "/proc/" + std::to_string(pid) + "/fd";
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.') fds.push_back(std::atoi(e->d_name));
    closedir(d);
  }
  std::sort(fds.begin(), fds.end());
  std::string r;
  for (int fd : fds) {
    if (!r.empty()) r += ' ';
    r += std::to_string(fd);
  }
  return r;
}

// Moves the child into the control group dir, or ends it with status 126.
void joingroup(const std::string &dir) {
  int f = open((dir + "/cgroup.procs").c_str(), O_WRONLY | O_CLOEXEC);
  std::string pid = std::to_string(getpid());
  bool ok = f >= 0 && write(f, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
  if (f < 0 || close(f) != 0 || !ok) _exit(126);
}

// The child's side of a run: its descriptors, limits and user, then the program; user is
// the id a process-limited run takes when the harness is root.
[[noreturn]] void child(char *const *argv, int in, int out, int err, const runopts &opts,
                        char *const *env, unsigned user) {
  if (!opts.group.empty()) joingroup(opts.group);
  // The harness ignores SIGPIPE; the program under test must see it as usual, unless its
  // output is a pipe without a reader.
  signal(SIGPIPE, std::holds_alternative<to::unread>(opts.out) ? SIG_IGN : SIG_DFL);
  if (const auto *p = std::get_if<from::path>(&opts.in))
    redirect(p->name, O_RDONLY, 0);
  else
    dup2(in, 0);
  if (std::holds_alternative<from::stalled>(opts.in)) fcntl(0, F_SETFL, O_NONBLOCK);
  if (const auto *p = std::get_if<to::path>(&opts.out))
    redirect(p->name, O_WRONLY | O_TRUNC, 1);
  else
    dup2(out, 1);
  const auto *f = std::get_if<to::file>(&opts.out);
  if (f && f->limit > 0) {
    rlimit size{static_cast<rlim_t>(f->limit), static_cast<rlim_t>(f->limit)};
    if (setrlimit(RLIMIT_FSIZE, &size)) _exit(126);
    // Ignored, the signal stays ignored in the program, whose writes then fail instead.
    signal(SIGXFSZ, SIG_IGN);
  }
  dup2(err, 2);
  if (opts.noerror) close(2);
  // Whatever the harness inherited without close-on-exec, the program does not.
  close_range(3, ~0U, 0);
  limit(RLIMIT_AS, opts.memory_limit);
  limit(RLIMIT_STACK, opts.stack_limit);
  if (opts.one_cpu) pin();
  limit(RLIMIT_NPROC, opts.process_limit);
  if (opts.process_limit > 0 && getuid() == 0) becomeuser(user);
  launch(argv, env);
}

// The harness's side of a run while it lasts: the pipes, what has been written of the feed,
// and when the run last made progress.
struct session {
  pid_t pid;
  int out, err;                // the harness's ends; -1 once closed
  int in;                      // the write end of a fed input; -1 for another source or once closed
  int probe;                   // a descriptor that shows what the program has left to read, or -1
  int file;                    // the file that takes standard output, or -1
  size_t chunk = 0, sent = 0;  // the chunk being fed (the endless text after the last)
  size_t heard = 0;            // the size of the kept output when the last chunk was fed
  long long moved = 0, began = 0;  // when the run last made progress, and when it started
  off_t filled = 0;                // the size of file when last looked at
  long long busy = -1;             // the program's CPU ticks when it was first seen working, or -1
  bool late = false;               // a late reader that has not begun
};

// Whether the run is where opts.stop says to stop it. A program works on its input once it
// has spent a tenth of a second of its own CPU time since it read the last of it, without
// waiting for more: far more than reading and answering take, far less than a long task.
bool atstop(session *s, const feed &in, const runopts &opts, const outcome &r) {
  if (opts.stop == stopat::arrived) return r.out.size() >= opts.awaited;
  if (opts.stop == stopat::never || s->chunk < in.size() || !drained(s->probe)) return false;
  bool blocked = blockedread(s->pid);
  if (opts.stop == stopat::waiting) return blocked;
  long long ticks = cputicks(s->pid);
  if (blocked || ticks < 0) {
    s->busy = -1;
    return false;
  }
  if (s->busy < 0) s->busy = ticks;
  return ticks - s->busy >= sysconf(_SC_CLK_TCK) / 10;
}

// Whether the next chunk may be written now, out being what the program has printed so far:
// at once, unless the chunks come apart or answer questions; then once the program waits for
// it, and once its question has arrived.
bool mayfeed(const session &s, const feed &in, const from::fed &how, const std::string &out) {
  if (s.sent > 0 || s.chunk >= in.size()) return true;
  bool waits = !how.apart || s.chunk == 0 || (drained(s.probe) && blockedread(s.pid));
  bool asked = s.chunk >= how.questions.size() ||
               (out.size() > s.heard && out.ends_with(how.questions[s.chunk]));
  return waits && asked;
}

// Notes progress when the output file has grown.
void watchfile(session *s, long long now) {
  struct stat st {};
  if (s->file < 0 || fstat(s->file, &st) || st.st_size == s->filled) return;
  s->filled = st.st_size;
  s->moved = now;
}

// Stops the process pid and, once the stop has taken hold, lets it go on; a process that
// has ended is left to be waited for.
void halt(pid_t pid) {
  kill(pid, SIGSTOP);
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WEXITED | WNOWAIT) != 0 &&
         errno == EINTR) {}
  if (info.si_code == CLD_STOPPED) kill(pid, SIGCONT);
}

// What a halting reader takes at a time: less than a write of the program's, so that the
// pipe stays nearly full and the write after the read still waits on it when the stop comes.
constexpr size_t haltread = 4096;

// Reads what the program wrote on the descriptors that poll found ready, into r or to the
// reader of opts; closes a descriptor at its end, or once the reader has had enough.
void takeoutput(session *s, const pollfd *fds, const runopts &opts, outcome *r) {
  char buf[65536];
  for (int i = 0; i < 2; i++) {
    if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    int *fd = i == 0 ? &s->out : &s->err;
    const auto *reader = i == 0 ? std::get_if<to::reader>(&opts.out) : nullptr;
    ssize_t n = read(*fd, buf, reader && reader->halting ? haltread : sizeof buf);
    if (n > 0) s->moved = now_ms();
    bool enough = false;
    if (n > 0 && reader) {
      enough = !reader->take(std::string_view(buf, static_cast<size_t>(n)));
      if (reader->halting) halt(s->pid);
    } else if (n > 0) {
      (i == 0 ? r->out : r->err).append(buf, static_cast<size_t>(n));
    }
    if (enough || n == 0 || (n < 0 && errno != EINTR)) {
      close(*fd);
      *fd = -1;
    }
  }
}

// Writes what it can of the feed; closes the input at its end or once the program has
// closed it.
void giveinput(session *s, const feed &in, const from::fed &how) {
  bool chunks = s->chunk < in.size();
  std::string_view text = chunks ? std::string_view(in[s->chunk]) : how.endless;
  ssize_t n =
      text.size() > s->sent ? write(s->in, text.data() + s->sent, text.size() - s->sent) : 0;
  if (n < 0 && errno != EAGAIN && errno != EINTR) {
    close(s->in);
    s->in = -1;
    return;
  }
  if (n > 0 && chunks) s->moved = now_ms();
  if (n > 0) s->sent += static_cast<size_t>(n);
  if (s->sent < text.size()) return;
  s->sent = 0;
  if (chunks) s->chunk++;
  if (s->chunk == in.size() && how.endless.empty()) {
    close(s->in);
    s->in = -1;
  }
}

// Kills the program and takes what it wrote before, up to the end of its output and error.
void killrun(session *s, const runopts &opts, outcome *r) {
  kill(s->pid, SIGKILL);
  while (s->out >= 0 || s->err >= 0) {
    pollfd fds[3] = {{s->out, POLLIN, 0}, {s->err, POLLIN, 0}, {-1, 0, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) abort();
    takeoutput(s, fds, opts, r);
  }
}

// Runs the session until the program has closed its output and error, or until the harness
// kills it: past its limits, or at its stop.
void watch(session *s, const feed &in, const runopts &opts, outcome *r) {
  while (s->out >= 0 || s->err >= 0) {
    long long now = now_ms();
    watchfile(s, now);
    r->timedout = now - s->moved >= opts.limit_ms || now - s->began >= opts.most_ms;
    r->stopped = !r->timedout && atstop(s, in, opts, *r);
    if (r->stopped) r->fds = openfds(s->pid);
    if (r->timedout || r->stopped) return killrun(s, opts, r);
    const auto *fed = std::get_if<from::fed>(&opts.in);  // not null whenever s->in is open
    bool feeding = s->in >= 0 && mayfeed(*s, in, *fed, r->out);
    s->late = s->late && !blockedwrite(s->pid) && cputicks(s->pid) >= 0;
    // The states a row waits for, a file's growth and the full pipe that a late reader waits
    // for show only when looked at: often.
    bool looking =
        opts.stop != stopat::never || s->file >= 0 || (s->in >= 0 && !feeding) || s->late;
    pollfd fds[3] = {{s->late ? -1 : s->out, POLLIN, 0},
                     {s->err, POLLIN, 0},
                     {feeding ? s->in : -1, POLLOUT, 0}};
    if (poll(fds, 3, looking ? 1 : 100) < 0 && errno != EINTR) abort();
    takeoutput(s, fds, opts, r);
    std::size_t chunk = s->chunk;
    if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) giveinput(s, in, *fed);
    if (s->chunk != chunk) s->heard = r->out.size();
  }
}

}  // namespace

bool reservedcanrun(const char *prog, std::string *why) {
  if (getuid() != 0) return true;
  std::string copy = sharedcopy(prog, why);
  if (copy.empty()) return false;
  dropcopy(copy);
  return true;
}

bool underemulator() { return !emulator().empty(); }

int scaled(int limit_ms) { return underemulator() ? limit_ms * timing::emulated : limit_ms; }

outcome runfeed(const char *prog, const feed &in, runopts opts) {
  signal(SIGPIPE, SIG_IGN);
  opts.limit_ms = scaled(opts.limit_ms);
  opts.most_ms = scaled(opts.most_ms);
  std::string copy, why;
  if (opts.process_limit > 0 && getuid() == 0) {
    copy = sharedcopy(prog, &why);
    if (copy.empty()) return {"", why, 127, false, false, ""};
    prog = copy.c_str();
  }
  int inp[2], out[2], err[2];
  if (pipe2(inp, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) abort();
  int held = -1;  // the write end of a stalled input, open but silent while the program runs
  if (std::holds_alternative<from::stalled>(opts.in)) {
    for (const std::string &c : in)
      if (write(inp[1], c.data(), c.size()) != static_cast<ssize_t>(c.size())) abort();
    held = inp[1];
  }
  int master = -1, slave = -1;  // the terminal of a typed input, open until the program ends
  bool typed = std::holds_alternative<from::terminal>(opts.in);
  if (typed) slave = typeahead(in, &master);
  const auto *given = std::get_if<from::fd>(&opts.in);
  const auto *fed = std::get_if<from::fed>(&opts.in);
  // A file or descriptor leaves the feed unwritten, and the harness nothing to probe.
  bool elsewhere = given || std::holds_alternative<from::path>(opts.in);
  int childin = given ? given->fd : typed ? slave : inp[0];
  const auto *reader = std::get_if<to::reader>(&opts.out);
  if (reader && reader->pipe > 0 && fcntl(out[0], F_SETPIPE_SZ, reader->pipe) < 0) abort();
  int file = -1;  // the file that takes the output, if any
  int childout = outputend(opts, out[1], &file);
  std::vector<char *> env = environment(opts);
  std::vector<std::string> words;
  std::vector<char *> argv = commandline(prog, &words);
  unsigned user = opts.process_limit > 0 && getuid() == 0 ? reserveduser() : 0;
  pid_t pid = fork();
  if (pid < 0) abort();
  if (pid == 0) child(argv.data(), childin, childout, err[1], opts, env.data(), user);
  // Of the ends that outputend gives, only that of a pipe without a reader is the child's alone.
  if (std::holds_alternative<to::unread>(opts.out)) close(childout);
  close(out[1]);
  close(err[1]);
  fcntl(inp[1], F_SETFL, O_NONBLOCK);

  outcome r{"", "", -1, false, false, ""};
  session s{pid, out[0], err[0], held >= 0 ? -1 : inp[1], -1, file};
  // What the program has left to read shows on the harness's own end of its input.
  s.probe = elsewhere ? -1 : typed ? slave : inp[0];
  s.late = reader && reader->late;
  s.moved = s.began = now_ms();
  if (s.in >= 0 && (!fed || (in.empty() && fed->endless.empty()))) {
    close(s.in);
    s.in = -1;
  }
  // Every other source has had its chunks, or has none.
  if (!fed) s.chunk = in.size();
  watch(&s, in, opts, &r);
  if (s.in >= 0) close(s.in);
  if (held >= 0) close(held);
  if (s.out >= 0) close(s.out);
  if (s.err >= 0) close(s.err);
  int ws = 0;
  while (waitpid(pid, &ws, 0) < 0 && errno == EINTR) {}
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  close(inp[0]);
  if (slave >= 0) close(slave);
  if (master >= 0) close(master);
  if (file >= 0) {
    r.out = contents(file);
    close(file);
  }
  if (!copy.empty()) dropcopy(copy);
  return r;
}

outcome runprog(const char *prog, std::string_view input, runopts opts) {
  feed in;
  if (!input.empty()) in.emplace_back(input);
  return runfeed(prog, in, opts);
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
