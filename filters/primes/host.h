// How much of the machine the count-down may use: the CPUs of its affinity mask, fewer
// when a control group's CPU quota allows fewer, and the memory its control groups leave.
// The groups are read from the files the kernel shows under /proc and the cgroup tree,
// cgroup v2 and v1 alike; a file that is missing or unreadable sets no limit.
#pragma once

#include <sched.h>

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace primes {

// What a group allows when it sets no limit.
constexpr std::uint64_t unlimited = UINT64_MAX;

// Where the kernel shows the control groups: the root of /proc and that of the cgroup
// tree. The real ones by default; tests write small fake trees.
struct where {
  const char *proc;
  const char *tree;
};
constexpr where machine = {"/proc", "/sys/fs/cgroup"};

// One limit a group may set: the v1 controller that holds it ("" for v2), where its
// hierarchy is mounted below the tree, the files that state it (second may be null), the
// prefix of the keys in memory.stat that count the group's page cache (null where none
// counts), and what a group allows by the files' texts and that cache.
struct knob {
  const char *ctl;
  const char *mount;
  const char *first;
  const char *second;
  const char *cache;
  std::uint64_t (*allows)(const char *first, const char *second, std::uint64_t cache);
};

// The number at the start of text, digits only; false when there is none or it does not
// fit 64 bits.
[[nodiscard]] inline bool number(const char *text, std::uint64_t *v) {
  if (std::isdigit(static_cast<unsigned char>(text[0])) == 0) return false;
  errno = 0;
  unsigned long long n = std::strtoull(text, nullptr, 10);
  if (errno != 0) return false;
  *v = n;
  return true;
}

// The CPUs a quota of q microseconds in each period of p allows, rounded up.
[[nodiscard]] inline std::uint64_t share(std::uint64_t q, std::uint64_t p) {
  return p == 0 || q == 0 ? unlimited : q / p + (q % p != 0);
}

// The CPUs a v2 cpu.max allows: "max 100000" none, "150000 100000" two.
[[nodiscard]] inline std::uint64_t quotacpus(const char *max, const char *, std::uint64_t) {
  std::uint64_t q = 0, p = 0;
  const char *gap = std::strchr(max, ' ');
  if (!number(max, &q) || gap == nullptr || !number(gap + 1, &p)) return unlimited;
  return share(q, p);
}

// The CPUs a v1 cpu.cfs_quota_us over cpu.cfs_period_us allows: a quota of -1 sets none.
[[nodiscard]] inline std::uint64_t cfscpus(const char *quota, const char *period, std::uint64_t) {
  std::uint64_t q = 0, p = 0;
  if (!number(quota, &q) || !number(period, &p)) return unlimited;
  return share(q, p);
}

// The room a memory limit leaves a run: the limit, v2 memory.max or v1
// memory.limit_in_bytes, less what the group holds that the kernel cannot take back, its
// usage (memory.current, memory.usage_in_bytes) less the cache bytes of its files, which
// the kernel reclaims as soon as it needs the room. "max" sets no limit, and a usage that
// cannot be read counts as none.
[[nodiscard]] inline std::uint64_t memroom(const char *limit, const char *used,
                                           std::uint64_t cache) {
  std::uint64_t most = 0, now = 0;
  if (!number(limit, &most)) return unlimited;
  if (!number(used, &now)) now = 0;
  now = now > cache ? now - cache : 0;
  return most > now ? most - now : 0;
}

// v2 hierarchies lie at the tree's root or, in a hybrid, at unified/ below it.
// A v1 memory.stat counts the group with those below it under keys that start "total_".
constexpr knob cpuknobs[] = {
    {"", "", "cpu.max", nullptr, nullptr, quotacpus},
    {"", "/unified", "cpu.max", nullptr, nullptr, quotacpus},
    {"cpu", "/cpu", "cpu.cfs_quota_us", "cpu.cfs_period_us", nullptr, cfscpus},
};
constexpr knob memknobs[] = {
    {"", "", "memory.max", "memory.current", "", memroom},
    {"", "/unified", "memory.max", "memory.current", "", memroom},
    {"memory", "/memory", "memory.limit_in_bytes", "memory.usage_in_bytes", "total_", memroom},
};

// Room for a line of /proc/self/cgroup, a path and two files' first lines, in static
// storage: the walk runs on the main thread before any worker starts. memory.stat is read
// a line at a time through first, before the first of the limit's files.
struct scratch {
  char line[4096];
  char path[4096 + 256];
  char first[128];
  char second[128];
};
inline scratch *pad() {
  static scratch s;
  return &s;
}

// Whether the list of a /proc/self/cgroup line, "cpu,cpuacct" or "" for v2, is ctl's.
[[nodiscard]] inline bool names(const char *list, std::size_t len, const char *ctl) {
  std::size_t n = std::strlen(ctl);
  if (n == 0) return len == 0;
  for (const char *p = list, *end = list + len; p < end;) {
    const char *comma = static_cast<const char *>(std::memchr(p, ',', end - p));
    const char *stop = comma != nullptr ? comma : end;
    if (static_cast<std::size_t>(stop - p) == n && std::memcmp(p, ctl, n) == 0) return true;
    p = stop + 1;
  }
  return false;
}

// Leaves in line the group path of the hierarchy that ctl names ("" for v2), as
// /proc/self/cgroup gives it, "/a/b"; false when there is none.
[[nodiscard]] inline bool groupof(const where *at, const char *ctl, char *line, std::size_t cap) {
  std::snprintf(line, cap, "%s/self/cgroup", at->proc);
  FILE *f = std::fopen(line, "r");
  if (f == nullptr) return false;
  bool found = false;
  while (!found && std::fgets(line, static_cast<int>(cap), f) != nullptr) {
    char *end = std::strchr(line, '\n');
    if (end == nullptr) {  // a line too long for the path of any group: skip the rest
      for (int c = 0; c != '\n' && c != EOF;) c = std::getc(f);
      continue;
    }
    *end = '\0';
    char *list = std::strchr(line, ':');
    char *path = list != nullptr ? std::strchr(list + 1, ':') : nullptr;
    if (path == nullptr || path[1] != '/') continue;
    found = names(list + 1, static_cast<std::size_t>(path - list - 1), ctl);
    if (found) std::memmove(line, path + 1, std::strlen(path + 1) + 1);
  }
  std::fclose(f);
  return found;
}

// Opens the file name in group dir[0..len) of k's hierarchy; null when it cannot.
inline FILE *opengroupfile(const where *at, const knob *k, const char *dir, std::size_t len,
                           const char *name) {
  char *path = pad()->path;
  std::size_t most = sizeof pad()->path;
  int n = std::snprintf(path, most, "%s%s%.*s/%s", at->tree, k->mount, static_cast<int>(len), dir,
                        name);
  if (n < 0 || static_cast<std::size_t>(n) >= most) return nullptr;
  return std::fopen(path, "r");
}

// Leaves in text the first line of the file name in group dir[0..len) of k's hierarchy,
// or "" when it cannot be read (missing, or no file at all).
inline void readfile(const where *at, const knob *k, const char *dir, std::size_t len,
                     const char *name, char *text, std::size_t cap) {
  text[0] = '\0';
  FILE *f = opengroupfile(at, k, dir, len, name);
  if (f == nullptr) return;
  if (std::fgets(text, static_cast<int>(cap), f) == nullptr) text[0] = '\0';
  std::fclose(f);
}

// The bytes of page cache that memory.stat of group dir[0..len) counts, its active and
// inactive file pages under k's prefix; 0 when the file cannot be read.
inline std::uint64_t cachebytes(const where *at, const knob *k, const char *dir, std::size_t len) {
  FILE *f = opengroupfile(at, k, dir, len, "memory.stat");
  if (f == nullptr) return 0;
  std::uint64_t sum = 0;
  std::size_t n = std::strlen(k->cache);
  char *line = pad()->first;
  while (std::fgets(line, sizeof pad()->first, f) != nullptr) {
    const char *key = line + n;
    std::uint64_t v = 0;
    if (std::strncmp(line, k->cache, n) != 0) continue;
    for (const char *name : {"inactive_file ", "active_file "})
      if (std::strncmp(key, name, std::strlen(name)) == 0 && number(key + std::strlen(name), &v))
        sum += v;
  }
  std::fclose(f);
  return sum;
}

// The least that any group allows by k, from the process's own group up to the root of
// the hierarchy; unlimited when there is no such hierarchy or none sets a limit.
[[nodiscard]] inline std::uint64_t walk(const where *at, const knob *k) {
  scratch *s = pad();
  if (!groupof(at, k->ctl, s->line, sizeof s->line)) return unlimited;
  std::uint64_t least = unlimited;
  std::size_t len = std::strlen(s->line);
  for (;;) {
    while (len > 0 && s->line[len - 1] == '/') len--;  // "/a/b", then "/a", then the root ""
    std::uint64_t cache = k->cache != nullptr ? cachebytes(at, k, s->line, len) : 0;
    readfile(at, k, s->line, len, k->first, s->first, sizeof s->first);
    s->second[0] = '\0';
    if (k->second != nullptr) readfile(at, k, s->line, len, k->second, s->second, sizeof s->second);
    std::uint64_t v = k->allows(s->first, s->second, cache);
    if (v < least) least = v;
    if (len == 0) break;
    while (len > 0 && s->line[len - 1] != '/') len--;
  }
  return least;
}

// The least that k[0..n) allow.
[[nodiscard]] inline std::uint64_t leastof(const where *at, const knob *k, std::size_t n) {
  std::uint64_t least = unlimited;
  for (std::size_t i = 0; i < n; i++) {
    std::uint64_t v = walk(at, &k[i]);
    if (v < least) least = v;
  }
  return least;
}

[[nodiscard]] inline std::uint64_t cgroupcpus(const where *at = &machine) {
  return leastof(at, cpuknobs, std::size(cpuknobs));
}

[[nodiscard]] inline std::uint64_t cgroupmemory(const where *at = &machine) {
  return leastof(at, memknobs, std::size(memknobs));
}

// The CPUs the process may run on, at least 1.
[[nodiscard]] inline unsigned usablecpus(const where *at = &machine) {
  cpu_set_t set;
  CPU_ZERO(&set);
  auto n =
      sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 1u;
  std::uint64_t q = cgroupcpus(at);
  if (q < n) n = static_cast<unsigned>(q);
  return n < 1 ? 1 : n;
}

}  // namespace primes
