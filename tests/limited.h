// Runs under a limit, for the rows that hold a run under one against a run without: a
// memory control group, and the digest that both runs are compared by.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "runner.h"

// A memory control group for the runs of one test, made below the test's own group, v2 or
// v1, where the test may make one; dir stays empty otherwise, and why says why.
struct memgroup {
  std::string dir;
  std::string why;
  bool v1 = false;
  explicit memgroup(std::uint64_t bytes) {
    std::ifstream self("/proc/self/cgroup");
    std::string inv1, inv2, line;
    while (std::getline(self, line)) {
      std::size_t a = line.find(':'), b = line.find(':', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      std::string list = "," + line.substr(a + 1, b - a - 1) + ",";
      if (line.compare(0, a, "0") == 0 && b == a + 1) inv2 = line.substr(b + 1);
      if (list.find(",memory,") != std::string::npos) inv1 = line.substr(b + 1);
    }
    std::string name = "/primes-test-" + std::to_string(getpid());
    const std::string tries[][2] = {
        {"/sys/fs/cgroup" + inv2 + name, "memory.max"},
        {"/sys/fs/cgroup/unified" + inv2 + name, "memory.max"},
        {"/sys/fs/cgroup/memory" + inv1 + name, "memory.limit_in_bytes"},
    };
    why = "no control group with a memory controller may be made here";
    for (const auto &t : tries) {
      // Only below a group, and only where the new group comes with its memory limit.
      std::string parent = t[0].substr(0, t[0].size() - name.size());
      if (access((parent + "/cgroup.procs").c_str(), F_OK) != 0) continue;
      if (mkdir(t[0].c_str(), 0755) != 0) {
        why = "cannot make " + t[0] + ": " + std::strerror(errno);
        continue;
      }
      if (access((t[0] + "/" + t[1]).c_str(), F_OK) != 0) {
        rmdir(t[0].c_str());
        continue;
      }
      std::ofstream limit(t[0] + "/" + t[1]);
      limit << bytes << std::flush;
      if (limit) {
        dir = t[0];
        v1 = t[1] == "memory.limit_in_bytes";
        return;
      }
      rmdir(t[0].c_str());
    }
  }
  ~memgroup() {
    if (!dir.empty()) rmdir(dir.c_str());
  }
  memgroup(const memgroup &) = delete;
  memgroup &operator=(const memgroup &) = delete;
  // The count under key in the group's file name, or -1 when it is not there. 64 bits,
  // as the limits that v1's memory.stat gives before its other counts are past a 32-bit
  // long, where reading them would end the search.
  std::int64_t counted(const char *name, const char *key) const {
    std::ifstream f(dir + "/" + name);
    std::string k;
    std::int64_t v = 0;
    while (f >> k >> v)
      if (k == key) return v;
    return -1;
  }
  // How often the kernel's OOM killer has acted in the group, or -1 when unknown.
  std::int64_t kills() const {
    return counted(v1 ? "memory.oom_control" : "memory.events", "oom_kill");
  }
  // How often the group's usage has met its limit, or -1 when unknown.
  std::int64_t reached() const {
    if (!v1) return counted("memory.events", "max");
    std::ifstream f(dir + "/memory.failcnt");
    std::int64_t v = -1;
    f >> v;
    return v;
  }
};

// How a digest run reads standard output: at most cap bytes, after which it closes the pipe
// and the program ends by SIGPIPE; late, reading nothing until the program waits on the
// full pipe; and when pipe is not 0, from a pipe it has set to that size first. A run whose
// options say to::file reads the file instead.
struct reading {
  std::uint64_t cap = UINT64_MAX;
  bool late = false;
  int pipe = 0;
};

// Runs prog on in under opts, and says what came back: a digest of the bytes read, how
// many, the status and what the program wrote on standard error.
inline std::string digestrun(const char *prog, const std::string &in, runopts opts,
                             reading how = {}) {
  std::uint64_t digest = fnvstart, bytes = 0;
  bool file = std::holds_alternative<to::file>(opts.out);
  if (!file)
    opts.out = to::reader{[&](std::string_view part) {
                            part = part.substr(0, how.cap - bytes);
                            digest = fnv(digest, part);
                            bytes += part.size();
                            return bytes < how.cap;
                          },
                          how.late, how.pipe};
  outcome r = runprog(prog, in, opts);
  if (file) {
    digest = fnv(digest, r.out);
    bytes = r.out.size();
  }
  return std::to_string(bytes) + " bytes, digest " + std::to_string(digest) + ", status " +
         std::to_string(r.status) + (r.timedout ? " (killed)" : "") + ", errors: " + r.err;
}
