// How many CPUs the count-down may use: those of its affinity mask, fewer when a cgroup's
// CPU quota allows fewer.
#pragma once

#include <sched.h>

#include <cstdio>
#include <cstring>

namespace primes {

// The CPUs that the quota in a cgroup's cpu.max, "max 100000" or "150000 100000" (the
// microseconds a period allows, and the period's), gives at the most, rounded up; 0 for
// no quota.
[[nodiscard]] inline unsigned quotacpus(const char *text) {
  unsigned long long quota = 0, period = 0;
  if (std::sscanf(text, "%llu %llu", &quota, &period) != 2 || period == 0 || quota == 0) return 0;
  unsigned long long n = quota / period + (quota % period != 0);
  return n < 1u << 16 ? static_cast<unsigned>(n) : 1u << 16;
}

// The smallest quota on the way from the process's cgroup up to the root of the cgroup v2
// hierarchy, in CPUs; 0 when none is set or there is no such hierarchy.
[[nodiscard]] inline unsigned cgroupcpus() {
  char line[4096] = "", path[4200] = "";
  FILE *f = std::fopen("/proc/self/cgroup", "r");
  if (f == nullptr) return 0;
  while (std::fgets(line, sizeof line, f) != nullptr && std::strncmp(line, "0::", 3) != 0) {}
  std::fclose(f);
  if (std::strncmp(line, "0::/", 4) != 0) return 0;
  line[std::strcspn(line, "\n")] = '\0';
  unsigned least = 0;
  for (char *dir = line + 3;;) {
    std::snprintf(path, sizeof path, "/sys/fs/cgroup%s/cpu.max", dir);
    char text[64] = "";
    if ((f = std::fopen(path, "r")) != nullptr) {
      if (std::fgets(text, sizeof text, f) == nullptr) text[0] = '\0';
      std::fclose(f);
    }
    unsigned n = quotacpus(text);
    if (n != 0 && (least == 0 || n < least)) least = n;
    char *slash = std::strrchr(dir, '/');
    if (slash == dir) break;
    *slash = '\0';
  }
  return least;
}

// The CPUs the process may run on, at least 1.
[[nodiscard]] inline unsigned usablecpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  auto n =
      sched_getaffinity(0, sizeof set, &set) == 0 ? static_cast<unsigned>(CPU_COUNT(&set)) : 1u;
  unsigned q = cgroupcpus();
  if (q != 0 && q < n) n = q;
  return n < 1 ? 1 : n;
}

}  // namespace primes
