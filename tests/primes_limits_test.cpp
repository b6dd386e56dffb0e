// A limit changes how long primes takes, never its bytes: runs under the limits a machine
// may set, each against the same run without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "limited.h"
#include "runner.h"
#include "texts.h"

namespace {

using ::PrintTo;

constexpr std::uint64_t mib = 1 << 20;

const char *primes() { return progpath("primes"); }

struct limit {
  const char *name;
  runopts opts;    // the limit
  bool sanitized;  // whether the row holds in a sanitizer build too
  // Why the row skips under an emulator, whose own process the limit would fall on.
  const char *emulated = nullptr;
};

// The ordinary limits a machine may set: each gives the bytes and the status of the run
// without it. A small stack, for the main thread and the default of new ones; address
// space for four workers at most; one CPU, where the list takes the single-thread path;
// and no thread at all, as a user whose process limit is reached (the leak checker of a
// sanitizer build needs a thread of its own, and stays off there).
const limit limits[] = {
    {"stack_of_256_kib", {.stack_limit = 256L << 10}, true},
    {"address_space_for_a_few_workers", {.memory_limit = 16000L << 10}, false},
    {"one_cpu", {.one_cpu = true}, true},
    {"no_thread_can_start",
     {.process_limit = 1, .environment = {"ASAN_OPTIONS=detect_leaks=0"}},
     true,
     "qemu-user starts threads of its own, which the process limit stops"},
};

struct top {
  const char *n;
  std::uint64_t cap;  // the bytes read, of lists that would take long to finish
};
const top tops[] = {
    {"100", UINT64_MAX},      {"1000000", UINT64_MAX},          {"1000000000", UINT64_MAX},
    {"10000000000", 8 << 20}, {"9223372036854775807", 1 << 20},
};

class limited_run : public testing::TestWithParam<limit> {};
TEST_P(limited_run, gives_the_bytes_of_an_unlimited_one) {
  if (sanitizers && !GetParam().sanitized) GTEST_SKIP() << "the sanitizers reserve more";
  if (underemulator() && GetParam().emulated) GTEST_SKIP() << GetParam().emulated;
  std::string why;
  if (GetParam().opts.process_limit > 0 && !reservedcanrun(primes(), &why)) GTEST_SKIP() << why;
  for (const top &t : tops) {
    // The sanitizers make a long list slower by tens of times: they compare its start.
    std::uint64_t cap = sanitizers && t.cap > 64 << 20 ? 64 << 20 : t.cap;
    runopts opts = GetParam().opts, none;
    opts.most_ms = none.most_ms = timing::test_ms;  // as long as ctest lets a test run
    std::string in = std::string(t.n) + "\n";
    EXPECT_EQ(digestrun(primes(), in, opts, {cap}), digestrun(primes(), in, none, {cap}))
        << "from " << t.n;
  }
}
INSTANTIATE_TEST_SUITE_P(limits, limited_run, testing::ValuesIn(limits), rowname);

// Nearly exhausted memory: from the smallest address space in which primes loads and
// prompts, in steps of 32 KiB up to room for the nine workers of a list from 10^7, every
// run gives the bytes and status of an unlimited one. Regression: where a workspace no longer
// fitted, the allocation's own failure aborted the program.
TEST(memory, nearly_exhausted_changes_nothing) {
  if (sanitizers) GTEST_SKIP() << "the sanitizers reserve more address space than any limit";
  // As the other address-space rows: the limit would fall on the emulator's own mappings,
  // so the smallest space found and every run above it would test the emulator.
  if (underemulator()) GTEST_SKIP() << "the limit would hold the emulator, not the program";
  const std::string in = "10000000\n";
  auto loads = [&](long limit) {
    runopts opts;
    opts.memory_limit = limit;
    return runprog(primes(), "1\n", opts).out == text::primes::head;
  };
  long low = 64L << 20;
  ASSERT_TRUE(loads(low)) << "primes does not load in 64 MiB";
  while (low > 0 && loads(low - (1L << 20))) low -= 1L << 20;
  while (low > 0 && loads(low - (32L << 10))) low -= 32L << 10;
  std::string usual = digestrun(primes(), in, {});
  for (long limit = low; limit < low + (16L << 20) && !HasFailure(); limit += 32L << 10) {
    runopts opts;
    opts.memory_limit = limit;
    EXPECT_EQ(digestrun(primes(), in, opts), usual) << "ulimit -v " << (limit >> 10);
  }
}

// Where the list goes from a run in a memory group: a pipe whose reader starts once the
// program waits on the full pipe, a file, or a pipe read at once to the end.
enum class into : std::uint8_t { latereader, file, reader };

constexpr std::uint64_t readerwants = 3000000;  // bytes the late reader takes, then leaves
constexpr long filecap = 2 << 20;               // the file's size limit

struct grouprow {
  const char *name;
  std::uint64_t limit;
  const char *number;
  into to;
  int pipe = 0;  // the size the late reader sets its pipe to first; 0 leaves it as it is
  // Whether the group is so small that its usage meets the limit, as the kernel reclaims
  // the program's pages of code that it has read.
  bool tight = false;
};

// A memory group charges the program's own pages, a pipe's pages that it fills, and a
// file's pages that it writes, the page cache that the kernel takes back when it needs
// room; the program must fit its sieve, its pipe and its workers in what is left, or the
// kernel kills it. The list in a small group is that of a run outside it, and the group's
// OOM killer never acted; into a pipe, where only the program's own pages and the pipe's
// are charged, the usage of a group of 2 MiB or more never even met its limit. Regressions:
// in 4 MiB, near 2^40 the tables took 3.6 MB and the enlarged pipe 1 MiB more; in 2 and
// 3 MiB the full sieve did not fit, and in 1.5 MiB the enlarged pipe beside the lean one;
// and there the pipe that its reader had set to 1 MiB was counted as the default 64 KiB. At
// 6 to 16 MiB the workers went past the limit.
const grouprow grouprows[] = {
    {"pipe_from_10_8", 4 * mib, "100000000", into::latereader},
    {"pipe_from_10_11", 4 * mib, "100000000000", into::latereader},
    {"pipe_from_10_12", 4 * mib, "1000000000000", into::latereader},
    {"pipe_below_2_40", 4 * mib, "1099511627775", into::latereader},
    {"pipe_from_2_63", 4 * mib, "9223372036854775807", into::latereader},
    {"file_from_10_8", 4 * mib, "100000000", into::file},
    {"file_from_10_11", 4 * mib, "100000000000", into::file},
    {"file_from_10_12", 4 * mib, "1000000000000", into::file},
    {"file_below_2_40", 4 * mib, "1099511627775", into::file},
    {"two_mib_pipe_from_10_12", 2 * mib, "1000000000000", into::latereader},
    {"two_mib_pipe_below_2_40", 2 * mib, "1099511627775", into::latereader},
    {"three_mib_pipe_below_2_40", 3 * mib, "1099511627775", into::latereader},
    {"two_mib_pipe_from_2_63", 2 * mib, "9223372036854775807", into::latereader},
    {"two_mib_file_from_10_12", 2 * mib, "1000000000000", into::file},
    {"two_mib_file_below_2_40", 2 * mib, "1099511627775", into::file},
    // From 1.5 MiB down the usage meets the limit now and then on a busy machine.
    {"one_and_a_half_mib_pipe_from_10_12", 3 * mib / 2, "1000000000000", into::latereader, 0, true},
    {"one_and_a_half_mib_pipe_below_2_40", 3 * mib / 2, "1099511627775", into::latereader, 0, true},
    {"reader_pipe_of_1_mib_in_1_5_mib", 3 * mib / 2, "1000000000000", into::latereader, 1 << 20,
     true},
    {"reader_pipe_of_1_mib_in_2_mib", 2 * mib, "1000000000000", into::latereader, 1 << 20},
    // The floor that primes(1) gives: 1 MiB, and 768 KiB into a pipe. Regressions: the
    // default pipe did not fit beside the lean sieve; into a file, the data not yet on its
    // disk filled a 1 MiB group now and then on a busy machine, where the writeback came late.
    {"one_mib_pipe_below_2_40", mib, "1099511627775", into::latereader, 0, true},
    {"one_mib_file_below_2_40", mib, "1099511627775", into::file, 0, true},
    {"one_mib_file_from_2_63", mib, "9223372036854775807", into::file, 0, true},
    {"floor_pipe_below_2_40", 768 << 10, "1099511627775", into::latereader, 0, true},
    {"floor_pipe_from_2_63", 768 << 10, "9223372036854775807", into::latereader, 0, true},
    {"sixteen_mib_from_10_8", 16 * mib, "100000000", into::reader},
    {"sixteen_mib_from_10_9", 16 * mib, "1000000000", into::reader},
    {"eight_mib_from_10_8", 8 * mib, "100000000", into::reader},
    {"eight_mib_from_10_9", 8 * mib, "1000000000", into::reader},
    {"six_mib_from_10_8", 6 * mib, "100000000", into::reader},
    {"six_mib_from_10_9", 6 * mib, "1000000000", into::reader},
};

class memorygroup : public testing::TestWithParam<grouprow> {};
TEST_P(memorygroup, lists_what_an_unlimited_run_lists) {
  const grouprow &row = GetParam();
  if (underemulator()) GTEST_SKIP() << "the group would hold the emulator too";
  if (sanitizers) GTEST_SKIP() << "the sanitizers reserve more than the group holds";
  memgroup g(row.limit);
  if (g.dir.empty()) GTEST_SKIP() << g.why;
  runopts opts;
  opts.limit_ms = timing::test_ms;
  if (row.to == into::file) opts.out = to::file{filecap};
  reading how{readerwants, true, row.pipe};
  if (row.to == into::reader) how = {};
  std::string in = std::string(row.number) + "\n";
  std::string want = digestrun(primes(), in, opts, how);
  std::uint64_t bytes = row.to == into::file ? filecap : readerwants;
  if (row.to != into::reader) {
    ASSERT_EQ(want.substr(0, want.find(' ')), std::to_string(bytes)) << "outside the group";
  }
  opts.group = g.dir;
  EXPECT_EQ(digestrun(primes(), in, opts, how), want);
  EXPECT_EQ(g.kills(), 0) << "the OOM killer acted";
  if (row.to == into::latereader && !row.tight) {
    EXPECT_EQ(g.reached(), 0) << "the usage met the limit";
  }
}
INSTANTIATE_TEST_SUITE_P(primes, memorygroup, testing::ValuesIn(grouprows), rowname);

// A file's data that waits for its disk in a memory group: no more than a quarter of the
// group's room at any time, however long the list. Regression: only groups below 2 MiB
// synced, so in 4 to 16 MiB the workers took the room and the file's data filled the rest;
// where the disk was busy and its writeback came late, the group's OOM killer ended the
// list (8 of 8 runs in 8 and 16 MiB, 3 of 20 in 4 MiB).
TEST(memorygroup, keeps_a_file_waiting_for_its_disk_within_a_quarter) {
  if (underemulator()) GTEST_SKIP() << "the group would hold the emulator too";
  if (sanitizers) GTEST_SKIP() << "the sanitizers reserve more than the group holds";
  constexpr std::uint64_t limit = 8 * mib;
  // The blocks written since the last sync, and the lag of the group's counters.
  constexpr std::uint64_t blockslack = mib;
  memgroup g(limit);
  if (g.dir.empty()) GTEST_SKIP() << g.why;
  // Only the data not yet on its way: a page under writeback may count twice for a moment.
  const char *key = g.v1 ? "total_dirty" : "file_dirty";
  ASSERT_GE(g.counted("memory.stat", key), 0) << "the group's memory.stat has no " << key;
  std::atomic<bool> done{false};
  std::int64_t most = 0;
  std::thread watch([&] {
    while (!done) most = std::max(most, g.counted("memory.stat", key));
  });
  runopts opts;
  opts.limit_ms = timing::test_ms;
  opts.out = to::file{60L << 20};
  opts.group = g.dir;
  outcome r = runprog(primes(), "1000000000\n", opts);
  done = true;
  watch.join();
  EXPECT_EQ(r.out.size(), std::size_t{60} << 20);
  EXPECT_EQ(g.kills(), 0) << "the OOM killer acted";
  EXPECT_LE(most, static_cast<std::int64_t>(limit / 4 + blockslack))
      << "bytes of the file in memory";
}

}  // namespace
