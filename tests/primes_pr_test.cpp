// pr and the segment sieve against plain trial division by 6k - 1 and 6k + 1: every value
// below 10^6, chosen values across the 64-bit range that trouble a strong test, and sieved
// segments at the places where the count-down changes its ways; and the count-down on
// several workers against the same on one thread.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "host.h"
#include "list.h"
#include "prime.h"
#include "relay.h"
#include "runner.h"
#include "sieve.h"

namespace {

using namespace primes;
using ::PrintTo;

// The primality test as the program first made it, for a below 2^63.
bool plain(std::uint64_t a) {
  if (a <= 3) return a >= 2;
  if (a % 2 == 0 || a % 3 == 0) return false;
  for (std::uint64_t b = 5; b * b <= a; b += 6)
    if (a % b == 0 || a % (b + 2) == 0) return false;
  return true;
}

TEST(pr, matches_trial_division_below_a_million) {
  for (long long a = -5; a < 1000000; a++)
    ASSERT_EQ(pr(a) == 1, plain(static_cast<std::uint64_t>(a < 0 ? 0 : a))) << a;
}

struct value {
  const char *name;
  std::uint64_t a;
  bool prime;
};

// Trial division is quick for all of these: the composites have a factor below a few
// million and the primes lie below 2^44.
const value checked[] = {
    // Strong pseudoprimes to the first several prime bases, and one to base 2 alone.
    {"spsp_2_3_5_7", 3215031751, false},
    {"spsp_to_11", 2152302898747, false},
    {"spsp_to_13", 3474749660383, false},
    {"spsp_to_17", 341550071728321, false},
    {"spsp_to_37", 3825123056546413051, false},
    {"spsp_2", 2047, false},
    // Carmichael numbers: Fermat's test passes them to every base prime to them.
    {"carmichael_smallest", 561, false},
    {"carmichael_past_the_small_primes", 56052361, false},  // 211 * 421 * 631
    {"carmichael_large_factors", 118901521, false},         // 271 * 541 * 811
    {"carmichael_ten_factors", 1436697831295441, false},
    {"carmichael_near_2_63", 9215447790472998049u, false},  // 1153777 * 2307553 * 3461329
    // Squares and products of primes just past the trial primes and the sieve's bounds.
    {"square_of_53", 53 * 53, false},
    {"square_of_65537", 65537ull * 65537, false},
    {"square_of_1048573", 1048573ull * 1048573, false},
    {"product_of_neighbours", 1048573ull * 1048571, false},
    {"prime_53", 53, true},
    {"prime_past_53_squared", 2819, true},
    {"largest_below_2_31", 2147483647, true},
    {"largest_below_2_32", 4294967291, true},
    {"next_after_2_32", 4294967311, true},
    {"largest_below_sqrt_2_63", 3037000493, true},
    {"largest_below_2_40", 1099511627689, true},
    {"above_2_40", 1099511627791, true},
    {"composite_below_2_40", 1099511627775, false},
};

class prvalue : public testing::TestWithParam<value> {};
TEST_P(prvalue, matches_trial_division) {
  EXPECT_EQ(plain(GetParam().a), GetParam().prime) << "the table row itself is wrong";
  EXPECT_EQ(pr(static_cast<long long>(GetParam().a)), GetParam().prime ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(checked, prvalue, testing::ValuesIn(checked), rowname);

// Too large for trial division in a test: the primes are the largest below powers of two,
// as the full trial division of the plain program shows; the composites are squares and
// products of primes near 2^31.5, whose factors the rows name.
const value known[] = {
    {"largest_below_2_63", 9223372036854775783u, true},
    {"largest_below_2_62", 4611686018427387847u, true},
    {"mersenne_2_61", 2305843009213693951u, true},
    {"largest_below_2_60", 1152921504606846883u, true},
    {"largest_below_2_56", 72057594037927931u, true},
    {"largest_below_2_48", 281474976710597u, true},
    {"square_of_3037000493", 3037000493ull * 3037000493ull, false},
    {"square_of_3037000453", 3037000453ull * 3037000453ull, false},
    {"product_3037000493_3037000453", 3037000493ull * 3037000453ull, false},
    {"largest_signed", 9223372036854775807u, false},  // 7 * 7 * 73 * 127 * 337 * 92737 * 649657
};

class prknown : public testing::TestWithParam<value> {};
TEST_P(prknown, answers) {
  EXPECT_EQ(pr(static_cast<long long>(GetParam().a)), GetParam().prime ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(known, prknown, testing::ValuesIn(known), rowname);

// The factors of the squares and products above are themselves prime, which trial division
// still checks quickly.
TEST(pr, factors_of_the_known_composites) {
  for (std::uint64_t p : {3037000493ull, 3037000453ull}) EXPECT_TRUE(plain(p)) << p;
}

struct stretch {
  const char *name;
  std::uint64_t b;    // the first byte: the segment starts at 30 * b
  std::uint32_t len;  // bytes, a multiple of 8
};

// A plan for listing from top, with its tables.
struct planned {
  std::unique_ptr<tables> t = std::make_unique<tables>();
  plan &pl = t->pl;
  explicit planned(std::uint64_t top, std::uint32_t lim = baselim) { makeplan(t.get(), top, lim); }
};

// The numbers in 0..29 that 2, 3 and 5 do not divide, in order: bit j of a sieve byte stands
// for the j-th of them, found here by division rather than taken from the program's table.
std::vector<std::uint64_t> coprime30() {
  std::vector<std::uint64_t> r;
  for (std::uint64_t v = 0; v < 30; v++)
    if (v % 2 != 0 && v % 3 != 0 && v % 5 != 0) r.push_back(v);
  return r;
}

// The numbers prime to 30 that a sieved segment's bits stand for, and whether each is set.
void expectbits(const std::vector<unsigned char> &seg, std::uint64_t b,
                bool (*want)(std::uint64_t)) {
  static const std::vector<std::uint64_t> rs = coprime30();
  ASSERT_EQ(rs.size(), 8u);
  for (std::uint32_t x = 0; x + 1 < seg.size(); x++)
    for (int j = 0; j < 8; j++) {
      std::uint64_t v = 30 * (b + x) + rs[static_cast<std::size_t>(j)];
      ASSERT_EQ((seg[x] >> j & 1) == 1, want(v)) << v;
    }
}

// Full sieving as the count-down does below 2^40: with every prime up to the square root
// of the segment's top, the bits mark exactly the primes, those of the pattern and the
// sieving primes themselves included, and 1 is not one.
const stretch full[] = {
    {"from_0", 0, 8},
    {"from_0_long", 0, 4096},
    {"pattern_period_edge", 17017 - 4, 16},
    {"squares_of_sieving_primes", 8, 1000},
    {"mid", 987654321 / 30, 2000},
    {"across_2_32", 4294967295u / 30 - 504, 1000},
    {"from_byte_2_32", 1ull << 32, 40},  // where the offsets take the wider division
    {"below_2_40", 1099511627775u / 30 - 40, 40},
};

class fullsieve : public testing::TestWithParam<stretch> {};
TEST_P(fullsieve, marks_the_primes) {
  const stretch &s = GetParam();
  std::uint64_t hi = 30 * (s.b + s.len) - 1;
  static planned p(1099511627775u);
  std::vector<unsigned char> seg(s.len + 1);
  sieve(seg.data(), s.len, s.b, &p.pl, needed(&p.pl, hi));
  expectbits(seg, s.b, [](std::uint64_t v) { return plain(v); });
}
INSTANTIATE_TEST_SUITE_P(full, fullsieve, testing::ValuesIn(full), rowname);

// Sieves seg, all but its last byte from byte b on, with every sieving prime of pl. Out of
// line, since GCC, seeing the vector's size, takes the crossing loop for a write past it.
[[gnu::noinline]] void sievewhole(std::vector<unsigned char> *seg, std::uint64_t b,
                                  const plan *pl) {
  sieve(seg->data(), static_cast<std::uint32_t>(seg->size() - 1), b, pl, pl->np);
}

// The top is listed when prime, and nothing above it is: the bits above it are clear.
TEST(sieve, stops_at_the_top) {
  for (std::uint64_t top : {2ull, 7ull, 29ull, 30ull, 31ull, 1000003ull, 983040ull * 5 + 1}) {
    planned p(top);
    std::uint64_t b = top / 30 / 8 * 8;
    std::vector<unsigned char> seg(16 + 1);
    sievewhole(&seg, b, &p.pl);
    static std::uint64_t bound;
    bound = top;
    expectbits(seg, b, [](std::uint64_t v) { return v <= bound && plain(v); });
  }
}

// The basis is the list of odd primes below its bound.
TEST(basis, odd_primes_below_2_20) {
  std::vector<std::uint32_t> primes(nsieving);
  primes.resize(basis(primes.data(), 1 << 20));
  ASSERT_EQ(primes.size(), 82024u);
  std::uint32_t i = 0;
  for (std::uint32_t v = 3; v < 1 << 20; v += 2)
    if (plain(v)) {
      ASSERT_LT(i, primes.size());
      ASSERT_EQ(primes[i], v);
      i++;
    }
  std::vector<std::uint32_t> few(10);
  EXPECT_EQ(basis(few.data(), 30), 9u);
  EXPECT_EQ(few[8], 29u);
  EXPECT_EQ(basis(primes.data(), testlim), ntesting);
}

// Above 2^40 the sieve takes out numbers with a factor below 2^16 and leaves the rest to
// pr: nothing it takes out may be prime, and every number it leaves has no such factor.
TEST(sieve, partial_leaves_every_prime) {
  static const planned p(9223372036854775807u);
  for (std::uint64_t b : {1099511627777ull / 30, 9223372036854775807ull / 30 - 1000}) {
    std::vector<unsigned char> seg(1000 + 1);
    sieve(seg.data(), 1000, b, &p.pl, p.pl.ntest);
    expectbits(seg, b, [](std::uint64_t v) {
      for (std::uint64_t q = 7; q < 1 << 16; q += 2)
        if (v % q == 0) return false;
      return true;
    });
  }
}

// What a list wrote into a pipe whose reader took at most limit bytes and then closed it,
// and whether the list ended by itself. With held set, the reader closes only once every
// worker's ring is full of blocks, read under its mutex: the workers then all wait for
// the writer, which must wake each of them when its write fails.
struct caught {
  bool ok;
  std::string got;
};

// Whether every ring of the crew's started workers is full.
bool ringsfull() {
  crew *c = thecrew();
  unsigned n = 0;
  {
    std::lock_guard<std::mutex> lock(c->m);
    n = c->n;
  }
  if (n == 0) return false;
  for (unsigned w = 0; w < n; w++) {
    ring *r = &c->hands[w].r;
    std::lock_guard<std::mutex> lock(r->m);
    if (r->made - r->taken != depth) return false;
  }
  return true;
}

caught listto(const plan *pl, unsigned n, std::size_t limit, bool held = false) {
  std::signal(SIGPIPE, SIG_IGN);
  int fds[2];
  if (pipe(fds) != 0) return {true, "no pipe"};
  std::string got;
  std::thread reader([&] {
    char buf[1 << 16];
    while (got.size() < limit) {
      std::size_t want = limit - got.size() < sizeof buf ? limit - got.size() : sizeof buf;
      ssize_t k = read(fds[0], buf, want);
      if (k <= 0) break;
      got.append(buf, static_cast<std::size_t>(k));
    }
    while (held && !ringsfull()) std::this_thread::yield();
    close(fds[0]);
  });
  output out{fds[1], 8192, 0};
  bool ok = relay(pl, n, &out);
  close(fds[1]);
  reader.join();
  return {ok, got};
}

struct run {
  const char *name;
  std::uint64_t top;
  std::size_t limit;  // bytes after which the reader leaves, stopping the count-down
};

// The workers hand over exactly the bytes of the single thread, in the same order, also
// when the output fails in the middle, and end with it.
const run runs[] = {
    {"whole_list", 10000000, SIZE_MAX},
    {"segments_of_uneven_output", 983040 * 3 + 7, SIZE_MAX},
    {"stopped_early", 1000000000, 1 << 20},
    {"stopped_after_one_block", 1000000000, 1},
    {"across_the_small_segments", 1099512000000u, 1 << 21},
    {"near_2_63", 9223372036854775807u, 1 << 18},
};

class crewlist : public testing::TestWithParam<run> {};
TEST_P(crewlist, gives_the_bytes_of_one_thread) {
  const run &r = GetParam();
  planned p(r.top);
  caught one = listto(&p.pl, 0, r.limit);
  EXPECT_EQ(one.ok, r.limit == SIZE_MAX);
  for (unsigned n : {1u, 3u, 8u}) {
    caught many = listto(&p.pl, n, r.limit);
    EXPECT_EQ(many.ok, one.ok) << n << " workers";
    EXPECT_TRUE(many.got == one.got)
        << n << " workers: " << many.got.size() << " bytes, not " << one.got.size() << " alike";
  }
}
INSTANTIATE_TEST_SUITE_P(relay, crewlist, testing::ValuesIn(runs), rowname);

// Where memory is short the sieve keeps to the primes below 2^16 and pr decides from 2^32
// on: the list is the same as with the full sieve, at every start.
const run leans[] = {
    {"below_2_32", 100000000, SIZE_MAX},
    {"across_2_32", 4295000000u, 1 << 20},
    // The first big segment below it holds 2^32, so pr must decide in it; there the
    // sieve leaves 65537 * 65537 and 65537 * 65539.
    {"big_segment_across_2_32", 4295884800u, 1 << 20},
    {"big_segments_above_2_32", 1000000000000u, 1 << 22},
    {"below_2_40", 1099511627775u, 1 << 21},
    {"near_2_63", 9223372036854775807u, 1 << 18},
};

class leanlist : public testing::TestWithParam<run> {};
TEST_P(leanlist, gives_the_bytes_of_the_full_sieve) {
  const run &r = GetParam();
  planned whole(r.top), lean(r.top, testlim);
  caught want = listto(&whole.pl, 0, r.limit);
  caught got = listto(&lean.pl, 0, r.limit);
  EXPECT_EQ(got.ok, want.ok);
  EXPECT_TRUE(got.got == want.got) << "no worker";
  caught many = listto(&lean.pl, 3, r.limit);
  EXPECT_TRUE(many.got == want.got) << "3 workers";
}
INSTANTIATE_TEST_SUITE_P(lean, leanlist, testing::ValuesIn(leans), rowname);

struct stopping {
  const char *name;
  std::uint64_t top;
  unsigned n;         // workers
  std::size_t limit;  // bytes after which the reader leaves
};

// A write that fails deep in the list, megabytes in, while every worker waits on a full
// ring of blocks: the relay must wake them all, worker 0 too, and end at once with what it
// wrote the start of the list. A relay that hangs is killed by the alarm of the process
// it runs in.
const stopping stops[] = {
    {"one_worker_a_megabyte_in", 10000000000, 1, 1 << 20},
    {"three_workers_eight_megabytes_in", 10000000000, 3, 8 << 20},
    {"all_workers_eight_megabytes_in", 10000000000, maxworkers, 8 << 20},
    {"all_workers_in_the_first_block", 10000000000, maxworkers, 1},
    {"all_workers_above_2_40", 1000000000000000, maxworkers, 4 << 20},
};

class stopped : public testing::TestWithParam<stopping> {};
TEST_P(stopped, ends_every_worker) {
  const stopping &r = GetParam();
  planned p(r.top);
  caught one = listto(&p.pl, 0, r.limit);
  ASSERT_FALSE(one.ok);
  for (int round = 0; round < 3; round++) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(scaled(timing::run_ms) / 2000);
      caught many = listto(&p.pl, r.n, r.limit, true);
      _exit(!many.ok && many.got == one.got ? 0 : 1);
    }
    int ws = 0;
    while (waitpid(pid, &ws, 0) < 0) {}
    ASSERT_FALSE(WIFSIGNALED(ws) && WTERMSIG(ws) == SIGALRM) << "the relay hung, round " << round;
    ASSERT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << "wrong bytes or status, round " << round;
  }
}
INSTANTIATE_TEST_SUITE_P(relay, stopped, testing::ValuesIn(stops), rowname);

// More CPUs than the cap give the cap, and the relay lists normally with that many.
TEST(workercount, more_cpus_than_the_cap_list_normally) {
  planned p(3000000);
  caught one = listto(&p.pl, 0, SIZE_MAX);
  caught many = listto(&p.pl, primes::workers(30, segments(&p.pl), unlimited), SIZE_MAX);
  ASSERT_TRUE(one.ok);
  EXPECT_TRUE(many.ok);
  EXPECT_EQ(many.got, one.got);
}

// The leading digits are written once for many numbers: where they change, and where
// numbers below 10^6 are written whole, every number still comes out as "%llu\t" would.
TEST(put, writes_like_printf) {
  prefix l{};
  setprefix(&l, 0);
  for (std::uint64_t v : {1999999ull, 1000001ull, 1000000ull, 2000000ull, 999999ull, 10ull, 9ull,
                          1ull, 9223372036854775807ull, 10000000000000000000ull, 123456789012ull}) {
    char out[putmax];
    std::size_t n = put(out, &l, v);
    EXPECT_EQ(std::string(out, n), std::to_string(v) + "\t");
  }
}

}  // namespace
