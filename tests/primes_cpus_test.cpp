// What primes takes from the machine: the texts of the control groups' files, the walk over
// their tree (on small fake trees that each row writes), the CPUs of a real affinity mask,
// how many workers that makes, and the threads a real run of the program starts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host.h"
#include "relay.h"
#include "runner.h"

namespace {

using namespace primes;
using ::PrintTo;
namespace fs = std::filesystem;

constexpr std::uint64_t none = unlimited;
constexpr std::uint64_t mib = 1 << 20;

struct text {
  const char *name;
  std::uint64_t (*allows)(const char *, const char *, std::uint64_t);
  const char *first;
  const char *second;
  std::uint64_t want;
  std::uint64_t cache = 0;  // the group's page cache, as its memory.stat counts it
};

// The files as the kernel writes them: a v2 cpu.max, a v1 quota over its period, and a
// memory limit over its usage, v2 and v1 alike, of which the page cache is no part.
const text texts[] = {
    {"cpumax_no_quota", quotacpus, "max 100000\n", "", none},
    {"cpumax_one_cpu", quotacpus, "100000 100000\n", "", 1},
    {"cpumax_half_a_cpu", quotacpus, "50000 100000\n", "", 1},
    {"cpumax_one_and_a_half", quotacpus, "150000 100000\n", "", 2},
    {"cpumax_thirty_cpus", quotacpus, "3000000 100000\n", "", 30},
    {"cpumax_short_period", quotacpus, "20000 10000\n", "", 2},
    {"cpumax_empty", quotacpus, "", "", none},
    {"cpumax_zero_period", quotacpus, "100000 0\n", "", none},
    {"cpumax_no_period", quotacpus, "100000\n", "", none},
    {"cpumax_past_64_bits", quotacpus, "99999999999999999999 100000\n", "", none},
    {"cfs_no_quota", cfscpus, "-1\n", "100000\n", none},
    {"cfs_one_cpu", cfscpus, "100000\n", "100000\n", 1},
    {"cfs_two_and_a_half", cfscpus, "250000\n", "100000\n", 3},
    {"cfs_no_period", cfscpus, "100000\n", "", none},
    {"cfs_zero_quota", cfscpus, "0\n", "100000\n", none},
    {"memory_no_limit", memroom, "max\n", "1048576\n", none},
    {"memory_limit_less_use", memroom, "16777216\n", "4194304\n", 12 * mib},
    {"memory_use_unread", memroom, "16777216\n", "", 16 * mib},
    {"memory_used_up", memroom, "16777216\n", "16777216\n", 0},
    {"memory_over_the_limit", memroom, "16777216\n", "17000000\n", 0},
    {"memory_v1_unlimited", memroom, "9223372036854771712\n", "5001216\n",
     9223372036854771712u - 5001216u},
    {"memory_empty", memroom, "", "", none},
    {"memory_used_by_cache", memroom, "16777216\n", "16777216\n", 12 * mib, 12 * mib},
    {"memory_all_cache", memroom, "16777216\n", "16777216\n", 16 * mib, 16 * mib},
    {"memory_more_cache_than_use", memroom, "16777216\n", "4194304\n", 16 * mib, 8 * mib},
    {"memory_cache_without_use", memroom, "16777216\n", "", 16 * mib, 8 * mib},
    {"memory_cache_without_limit", memroom, "max\n", "16777216\n", none, 8 * mib},
    {"cpu_ignores_cache", quotacpus, "100000 100000\n", "", 1, 8 * mib},
};
class texts_say : public testing::TestWithParam<text> {};
TEST_P(texts_say, what_a_group_allows) {
  const text &t = GetParam();
  EXPECT_EQ(t.allows(t.first, t.second, t.cache), t.want);
}
INSTANTIATE_TEST_SUITE_P(cgroup, texts_say, testing::ValuesIn(texts), rowname);

// A file of a fake tree, below its root: proc/... or tree/...; a null text makes a
// directory where the file belongs, which nobody, root included, reads as a file.
struct file {
  const char *path;
  const char *text;
};

struct tree {
  const char *name;
  std::vector<file> files;
  std::uint64_t cpus;
  std::uint64_t memory;
};

const char *const v2own = "0::/a/b\n";
// A line longer than any group's path, before the one that counts.
const std::string longline = "9:" + std::string(5000, 'x') + ":/long\n0::/a\n";

const tree trees[] = {
    {"quota_on_own_group",
     {{"proc/self/cgroup", v2own}, {"tree/a/b/cpu.max", "200000 100000\n"}},
     2,
     none},
    {"lower_quota_on_a_parent",
     {{"proc/self/cgroup", v2own},
      {"tree/a/b/cpu.max", "400000 100000\n"},
      {"tree/a/cpu.max", "150000 100000\n"}},
     2,
     none},
    {"larger_quota_on_a_parent",
     {{"proc/self/cgroup", v2own},
      {"tree/a/b/cpu.max", "100000 100000\n"},
      {"tree/a/cpu.max", "800000 100000\n"},
      {"tree/cpu.max", "max 100000\n"}},
     1,
     none},
    {"max_everywhere",
     {{"proc/self/cgroup", v2own},
      {"tree/a/b/cpu.max", "max 100000\n"},
      {"tree/a/cpu.max", "max 100000\n"},
      {"tree/a/b/memory.max", "max\n"},
      {"tree/a/memory.max", "max\n"}},
     none,
     none},
    {"missing_files", {{"proc/self/cgroup", v2own}, {"tree/a/b/cgroup.procs", ""}}, none, none},
    {"no_proc", {{"tree/a/b/cpu.max", "100000 100000\n"}}, none, none},
    {"unreadable_file_sets_no_limit",
     {{"proc/self/cgroup", v2own},
      {"tree/a/b/cpu.max", nullptr},
      {"tree/a/cpu.max", "300000 100000\n"},
      {"tree/a/b/memory.max", nullptr}},
     3,
     none},
    {"quota_on_the_root",
     {{"proc/self/cgroup", "0::/\n"}, {"tree/cpu.max", "100000 100000\n"}},
     1,
     none},
    {"deep_path",
     {{"proc/self/cgroup", "0::/a/b/c/d/e/f/g/h\n"},
      {"tree/a/b/c/d/e/f/g/h/cpu.max", "900000 100000\n"},
      {"tree/a/b/c/cpu.max", "400000 100000\n"},
      {"tree/a/b/c/d/e/memory.max", "8388608\n"},
      {"tree/a/b/c/d/e/memory.current", "1048576\n"}},
     4,
     7 * mib},
    {"hybrid_v2_line_after_v1_lines",
     {{"proc/self/cgroup", "12:cpu,cpuacct:/x\n4:memory:/y\n1:name=systemd:/z\n0::/a\n"},
      {"tree/unified/a/cpu.max", "200000 100000\n"},
      {"tree/cpu/x/cpu.cfs_quota_us", "300000\n"},
      {"tree/cpu/x/cpu.cfs_period_us", "100000\n"},
      {"tree/memory/y/memory.limit_in_bytes", "16777216\n"},
      {"tree/memory/y/memory.usage_in_bytes", "4194304\n"}},
     2,
     12 * mib},
    {"v1_quota",
     {{"proc/self/cgroup", "3:cpu,cpuacct:/g/h\n0::/\n"},
      {"tree/cpu/g/h/cpu.cfs_quota_us", "-1\n"},
      {"tree/cpu/g/h/cpu.cfs_period_us", "100000\n"},
      {"tree/cpu/g/cpu.cfs_quota_us", "250000\n"},
      {"tree/cpu/g/cpu.cfs_period_us", "100000\n"}},
     3,
     none},
    {"v1_cpuset_is_no_cpu_controller",
     {{"proc/self/cgroup", "5:cpuset:/s\n"},
      {"tree/cpu/s/cpu.cfs_quota_us", "100000\n"},
      {"tree/cpu/s/cpu.cfs_period_us", "100000\n"}},
     none,
     none},
    {"v2_memory_of_a_parent",
     {{"proc/self/cgroup", v2own},
      {"tree/a/b/memory.max", "max\n"},
      {"tree/a/b/memory.current", "1048576\n"},
      {"tree/a/memory.max", "33554432\n"},
      {"tree/a/memory.current", "2097152\n"}},
     none,
     30 * mib},
    {"v1_memory_least_room_wins",
     {{"proc/self/cgroup", "4:memory:/m/n\n"},
      {"tree/memory/m/n/memory.limit_in_bytes", "67108864\n"},
      {"tree/memory/m/n/memory.usage_in_bytes", "10485760\n"},
      {"tree/memory/m/memory.limit_in_bytes", "33554432\n"},
      {"tree/memory/m/memory.usage_in_bytes", "31457280\n"}},
     none,
     2 * mib},
    {"v1_memory_used_up",
     {{"proc/self/cgroup", "4:memory:/m\n"},
      {"tree/memory/m/memory.limit_in_bytes", "16777216\n"},
      {"tree/memory/m/memory.usage_in_bytes", "16777216\n"}},
     none,
     0},
    // A group whose usage is mostly page cache, which the kernel takes back: the room is
    // nearly the whole limit. v1 counts the group with those below it under total_, which
    // the keys without it, the group's own pages alone, must not stand in for.
    {"v2_usage_mostly_cache",
     {{"proc/self/cgroup", v2own},
      {"tree/a/b/memory.max", "67108864\n"},
      {"tree/a/b/memory.current", "65011712\n"},
      {"tree/a/b/memory.stat",
       "anon 1048576\nfile 63963136\nshmem 0\nactive_anon 524288\ninactive_anon 524288\n"
       "active_file 20971520\ninactive_file 42991616\nunevictable 0\n"}},
     none,
     63 * mib},
    {"v1_usage_mostly_cache",
     {{"proc/self/cgroup", "4:memory:/m\n"},
      {"tree/memory/m/memory.limit_in_bytes", "67108864\n"},
      {"tree/memory/m/memory.usage_in_bytes", "65011712\n"},
      {"tree/memory/m/memory.stat",
       "cache 1048576\nrss 1048576\ninactive_file 524288\nactive_file 524288\n"
       "hierarchical_memory_limit 67108864\ntotal_cache 63963136\ntotal_rss 1048576\n"
       "total_inactive_anon 1048576\ntotal_active_anon 0\ntotal_inactive_file 42991616\n"
       "total_active_file 20971520\n"}},
     none,
     63 * mib},
    {"v1_cache_of_a_parent",
     {{"proc/self/cgroup", "4:memory:/m/n\n"},
      {"tree/memory/m/n/memory.limit_in_bytes", "9223372036854771712\n"},
      {"tree/memory/m/n/memory.usage_in_bytes", "1048576\n"},
      {"tree/memory/m/memory.limit_in_bytes", "16777216\n"},
      {"tree/memory/m/memory.usage_in_bytes", "16777216\n"},
      {"tree/memory/m/memory.stat", "total_inactive_file 8388608\ntotal_active_file 4194304\n"}},
     none,
     12 * mib},
    {"lines_without_a_path_skipped",
     {{"proc/self/cgroup", "7:cpu\n3:cpu:x\n0::/a\n"}, {"tree/a/cpu.max", "100000 100000\n"}},
     1,
     none},
    {"line_longer_than_any_path_skipped",
     {{"proc/self/cgroup", longline.c_str()}, {"tree/a/cpu.max", "100000 100000\n"}},
     1,
     none},
};

// Writes the row's files below a new directory, and removes it again.
struct faketree {
  fs::path root;
  explicit faketree(const tree &t) {
    char dir[] = "/tmp/primes-cgroup-XXXXXX";
    root = mkdtemp(dir) != nullptr ? dir : "";
    for (const file &f : t.files) {
      fs::path p = root / f.path;
      fs::create_directories(p.parent_path());
      if (f.text == nullptr) {
        fs::create_directory(p);
      } else {
        std::ofstream(p) << f.text;
      }
    }
  }
  ~faketree() {
    std::error_code e;
    if (!root.empty()) fs::remove_all(root, e);
  }
  std::string proc() const { return (root / "proc").string(); }
  std::string cgroups() const { return (root / "tree").string(); }
};

class walk_over : public testing::TestWithParam<tree> {};
TEST_P(walk_over, finds_the_least_limit) {
  faketree f(GetParam());
  ASSERT_FALSE(f.root.empty());
  std::string proc = f.proc(), cgroups = f.cgroups();
  where at{proc.c_str(), cgroups.c_str()};
  EXPECT_EQ(cgroupcpus(&at), GetParam().cpus);
  EXPECT_EQ(cgroupmemory(&at), GetParam().memory);
}
INSTANTIATE_TEST_SUITE_P(cgroup, walk_over, testing::ValuesIn(trees), rowname);

struct count {
  const char *name;
  unsigned cpus;
  std::uint64_t segs;
  std::uint64_t room;
  unsigned want;
};

// What one worker may take, counted here: 16 blocks of 64 KiB, a sieve of 32 KiB and a
// byte, and a stack of 256 KiB touched to the end.
constexpr std::uint64_t oneworker = 16 * 65536 + 32769 + 262144;

// One worker for each CPU, up to the cap; none for segments beyond the writer's own that
// are not there, and none that the memory left does not hold; and none at all where that
// leaves one.
const count counts[] = {
    {"one_cpu", 1, 1000, none, 0},
    {"two_cpus", 2, 1000, none, 2},
    {"below_the_cap", maxworkers - 1, 1000, none, maxworkers - 1},
    {"at_the_cap", maxworkers, 1000, none, maxworkers},
    {"thirty_cpus", 30, 1000, none, maxworkers},
    {"a_thousand_cpus", 1000, 1000, none, maxworkers},
    {"one_segment", 15, 1, none, 0},
    {"three_segments", 15, 3, none, 2},
    {"two_segments", 15, 2, none, 0},
    {"no_segment", 15, 0, none, 0},
    {"memory_for_three", 15, 1000, 3 * oneworker + 1, 3},
    {"memory_for_two_exactly", 15, 1000, 2 * oneworker, 2},
    {"memory_for_one", 15, 1000, 2 * oneworker - 1, 0},
    {"memory_for_none", 15, 1000, oneworker - 1, 0},
    {"no_memory", 15, 1000, 0, 0},
};
class workercount : public testing::TestWithParam<count> {};
TEST_P(workercount, follows_cpus_segments_and_memory) {
  const count &c = GetParam();
  EXPECT_EQ(workers(c.cpus, c.segs, c.room), c.want);
}
INSTANTIATE_TEST_SUITE_P(cpus, workercount, testing::ValuesIn(counts), rowname);

// The first k CPUs of the test's own mask, or false when it has fewer.
bool firstcpus(unsigned k, cpu_set_t *set) {
  cpu_set_t all;
  CPU_ZERO(&all);
  CPU_ZERO(set);
  if (sched_getaffinity(0, sizeof all, &all) != 0) return false;
  unsigned got = 0;
  for (int c = 0; c < CPU_SETSIZE && got < k; c++)
    if (CPU_ISSET(c, &all)) {
      CPU_SET(c, set);
      got++;
    }
  return got == k;
}

unsigned allcpus() {
  cpu_set_t all;
  CPU_ZERO(&all);
  return sched_getaffinity(0, sizeof all, &all) == 0 ? static_cast<unsigned>(CPU_COUNT(&all)) : 1;
}

struct mask {
  const char *name;
  unsigned cpus;      // of the affinity mask; 0 for all the test may use
  const char *quota;  // the cpu.max of the fake group, or null for none
  unsigned want;      // 0 for as many as the mask has
};

// usablecpus under a real affinity mask, set in a child, with a fake group's quota.
const mask masks[] = {
    {"one_cpu", 1, nullptr, 1},
    {"two_cpus", 2, nullptr, 2},
    {"three_cpus", 3, nullptr, 3},
    {"every_cpu", 0, nullptr, 0},
    {"quota_below_the_mask", 3, "100000 100000\n", 1},
    {"quota_above_the_mask", 2, "400000 100000\n", 2},
    {"quota_of_the_mask", 2, "200000 100000\n", 2},
};
class affinity : public testing::TestWithParam<mask> {};
TEST_P(affinity, gives_the_usable_cpus) {
  const mask &m = GetParam();
  unsigned k = m.cpus != 0 ? m.cpus : allcpus();
  cpu_set_t set;
  if (!firstcpus(k, &set)) GTEST_SKIP() << "the test may use fewer than " << k << " CPUs";
  tree t{m.name, {{"proc/self/cgroup", "0::/a\n"}}, 0, 0};
  if (m.quota != nullptr) t.files.push_back({"tree/a/cpu.max", m.quota});
  faketree f(t);
  ASSERT_FALSE(f.root.empty());
  std::string proc = f.proc(), cgroups = f.cgroups();
  where at{proc.c_str(), cgroups.c_str()};
  unsigned want = m.want != 0 ? m.want : k;
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(2);
    _exit(usablecpus(&at) == want ? 0 : 1);
  }
  int ws = 0;
  while (waitpid(pid, &ws, 0) < 0) {}
  ASSERT_TRUE(WIFEXITED(ws));
  EXPECT_EQ(WEXITSTATUS(ws), 0) << "usablecpus is not " << want;
}
INSTANTIATE_TEST_SUITE_P(cpus, affinity, testing::ValuesIn(masks), rowname);

#if defined(__SANITIZE_THREAD__)
constexpr int tsanown = 1;  // ThreadSanitizer starts a thread of its own with the first
#else
constexpr int tsanown = 0;
#endif

// The clone counter below exists to catch a run that starts other threads than its CPUs
// call for: a crew that ignores the affinity mask or the cap, or workers started for a list
// too short to share out. A tracer sees every clone, however short-lived the thread: such a
// worker ends at once, before its thread shows in /proc at any state a test could wait for.

// A traced run: whether the system refused to trace it (ptrace itself failed, as where a
// security policy forbids it), whether it was traced, its exit status (128 + signal number
// when killed), and the threads it started.
struct tracedrun {
  bool refused;
  bool traced;
  int status;
  int clones;
};

constexpr int norequest = 125;  // the child's status when its request to be traced failed

// Runs primes on input, on the CPUs of set, with standard output on /dev/null, as the
// tracer of every thread it starts.
tracedrun threadsof(const std::string &input, const cpu_set_t *set) {
  tracedrun r{false, false, -1, 0};
  int in[2];
  if (pipe(in) != 0) return r;
  pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    int out = open("/dev/null", O_WRONLY);
    if (out < 0 || dup2(in[0], 0) < 0 || dup2(out, 1) < 0) _exit(126);
    close(in[0]);
    close(in[1]);
    if (sched_setaffinity(0, sizeof *set, set) != 0) _exit(126);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(norequest);
    char leaks[] = "ASAN_OPTIONS=detect_leaks=0";  // the leak checker traces threads itself
    char *argv[] = {const_cast<char *>(PROG), nullptr};
    char *envp[] = {leaks, nullptr};
    execve(PROG, argv, envp);
    _exit(126);
  }
  close(in[0]);
  if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) r.status = -2;
  close(in[1]);
  for (;;) {
    int ws = 0;
    pid_t t = waitpid(-1, &ws, __WALL);
    if (t < 0 && errno == EINTR) continue;
    if (t < 0) break;
    if (!WIFSTOPPED(ws)) {
      if (t != pid) continue;
      if (r.status != -2) r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
      r.refused = r.refused || (!r.traced && r.status == norequest);
      break;
    }
    int sig = WSTOPSIG(ws), pass = 0;
    if (sig == SIGTRAP && !r.traced) {  // the stop after exec: from here on, clones report
      r.traced =
          ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL) == 0;
      r.refused = !r.traced;
    } else if (sig == SIGTRAP && ws >> 16 == PTRACE_EVENT_CLONE) {
      r.clones++;
    } else if (sig != SIGTRAP && sig != SIGSTOP) {  // a new thread starts with a SIGSTOP
      pass = sig;
    }
    ptrace(PTRACE_CONT, t, nullptr, pass);
  }
  return r;
}

struct crewrow {
  const char *name;
  const char *input;
  unsigned cpus;  // of the affinity mask; 0 for all the test may use
  unsigned need;  // the CPUs the test must have for the row to mean something
  int want;       // workers, or percpu
};
constexpr int percpu = -1;  // one for each CPU, up to the cap

// The threads of a real run: one CPU starts no worker, k CPUs start k workers up to the cap,
// and a list starts no more workers than it has segments after the writer's own.
const crewrow crews[] = {
    {"one_cpu_starts_no_worker", "30000000\n", 1, 1, 0},
    {"two_cpus_two_workers", "30000000\n", 2, 2, 2},
    {"three_cpus_three_workers", "30000000\n", 3, 3, 3},
    {"every_cpu_up_to_the_cap", "30000000\n", 0, 2, percpu},
    {"one_segment_starts_no_worker", "10000\n", 0, 2, 0},
    {"three_segments_two_workers", "1966180\n", 0, 3, 2},
};
class threads : public testing::TestWithParam<crewrow> {};
TEST_P(threads, started_by_a_run) {
  const crewrow &r = GetParam();
  if (underemulator()) GTEST_SKIP() << "the emulator's own threads would be counted too";
  unsigned k = r.cpus != 0 ? r.cpus : allcpus();
  cpu_set_t set;
  if (k < r.need || !firstcpus(k, &set))
    GTEST_SKIP() << "the test may use fewer than " << r.need << " CPUs";
  // A sanitizer's own threads start in a run that lists nothing too.
  tracedrun base = threadsof("1\n", &set);
  if (base.refused) GTEST_SKIP() << "the program cannot be traced here";
  ASSERT_TRUE(base.traced) << "the run that lists nothing did not start, status " << base.status;
  ASSERT_EQ(base.status, 0) << "the run that lists nothing failed";
  if (!sanitizers) {
    EXPECT_EQ(base.clones, 0);
  }
  int want = r.want != percpu ? r.want : static_cast<int>(k < maxworkers ? k : maxworkers);
  tracedrun run = threadsof(r.input, &set);
  ASSERT_TRUE(run.traced);
  ASSERT_EQ(run.status, 0) << "the run failed";
  int started = run.clones - base.clones;
  if (started > 0) started -= tsanown;
  EXPECT_EQ(started, want) << "on " << k << " CPUs";
}
INSTANTIATE_TEST_SUITE_P(primes, threads, testing::ValuesIn(crews), rowname);

}  // namespace
