#include "runner.h"
#include "texts.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ::PrintTo;

using text::primes::head;

class primes : public testing::TestWithParam<transcript> {};

TEST_P(primes, transcript) { expect_transcript(PROG, GetParam()); }

const transcript rows[] = {
    {"ten", "10\n", head + "7\t5\t3\t2\t", 0},
    {"thirty", "30\n", head + "29\t23\t19\t17\t13\t11\t7\t5\t3\t2\t", 0},
    {"two", "2\n", head + "2\t", 0},
    {"three", "3\n", head + "3\t2\t", 0},
    {"four", "4\n", head + "3\t2\t", 0},
    // Squares of the trial divisors are caught because the bound is inclusive.
    {"square_of_b", "25\n", head + "23\t19\t17\t13\t11\t7\t5\t3\t2\t", 0},
    {"square_of_b_plus_two", "49\n",
     head + "47\t43\t41\t37\t31\t29\t23\t19\t17\t13\t11\t7\t5\t3\t2\t", 0},
    {"square_of_eleven", "121\n",
     head + "113\t109\t107\t103\t101\t97\t89\t83\t79\t73\t71\t67\t61\t59\t53\t47\t43\t41\t37\t31"
            "\t29\t23\t19\t17\t13\t11\t7\t5\t3\t2\t",
     0},
    {"one", "1\n", head, 0},
    {"zero", "0\n", head, 0},
    {"negative", "-5\n", head, 0},
    {"smallest", "-9223372036854775808\n", head, 0},
    {"leading_blanks", "  \n\t 10\n", head + "7\t5\t3\t2\t", 0},
    {"only_first_number", "10 20\n", head + "7\t5\t3\t2\t", 0},
    {"number_then_word", "10abc\n", head + "7\t5\t3\t2\t", 0},
    {"word", "abc\n", head, 1},
    {"quit", "q\n", head, 1},
    {"lone_minus", "-\n", head, 1},
    {"empty_input", "", head, 1},
    {"blank_input", " \n\n", head, 1},
};
INSTANTIATE_TEST_SUITE_P(rows, primes, testing::ValuesIn(rows), rowname);

struct window {
  const char *name;
  std::uint64_t n;
};

// What the program prints for top: the primes from top down to 2, by a sieve of its own.
std::string sievelist(int top) {
  std::vector<bool> composite(top + 1);
  for (int i = 2; i * i <= top; i++)
    if (!composite[i])
      for (int j = i * i; j <= top; j += i) composite[j] = true;
  std::string want = head;
  for (int i = top; i >= 2; i--)
    if (!composite[i]) want += std::to_string(i) + "\t";
  return want;
}

// The whole list from n matches a sieve: up to a bound where every composite with a factor
// of either form 6k - 1 or 6k + 1 and every prime in between has to come out right; where
// the count-down's segments meet, and where a last segment is short; and at squares of
// primes past the wheel, which a sieve that starts crossing off a prime one step late, or
// an inexact bound on the sieving primes, lets through.
const window sieved[] = {
    {"thirty_thousand", 30000},
    {"five", 5},
    {"thirteen", 13},
    {"fourteen", 14},
    {"seventeen", 17},
    // Near 2^18 and 2^19, where segments of 2^17 odd numbers met, as a sieve may cut them.
    {"below_2_18", 262143},
    {"at_2_18", 262144},
    {"above_2_18", 262145},
    {"two_above_2_18", 262146},
    {"three_above_2_18", 262147},
    {"above_2_19", 524291},
    // Where segments of 983040 numbers meet; the list from just above them starts with a
    // segment of a few numbers.
    {"below_one_segment", 983039},
    {"one_segment", 983040},
    {"above_one_segment", 983041},
    {"three_above_one_segment", 983043},
    {"below_two_segments", 1966079},
    {"above_two_segments", 1966081},
    {"several_segments", 3000000},
    {"square_of_17", 17 * 17},
    {"square_of_19", 19 * 19},
    {"square_of_23", 23 * 23},
};

class sieve : public testing::TestWithParam<window> {};
TEST_P(sieve, matches) {
  auto n = static_cast<int>(GetParam().n);
  outcome r = runprog(PROG, std::to_string(n) + "\n");
  expect_outcome(r, sievelist(n), 0);
}
INSTANTIATE_TEST_SUITE_P(from, sieve, testing::ValuesIn(sieved), rowname);

// The first bytes of a list that would run for hours, read through a pipe that closes after
// them: the list has to arrive while it is made, and the program ends by SIGPIPE as usual.
std::string firstbytes(const std::string &n, std::size_t bytes) {
  std::string got;
  runopts opts;
  opts.limit_ms = 2 * timing::quiet_ms;
  opts.out = to::reader{[&got, bytes](std::string_view part) {
    got.append(part.substr(0, bytes - got.size()));
    return got.size() < bytes;
  }};
  runprog(PROG, n + "\n", opts);
  return got;
}

struct start {
  const char *name;
  const char *n;
  std::string out;
};

// The largest primes below 2^63, and those around 2^40, where the count-down goes over
// from testing each number to sieving alone.
const start starts[] = {
    {"largest_signed", "9223372036854775807",
     head + "9223372036854775783\t9223372036854775643\t9223372036854775549\t"},
    {"across_2_40", "1099511627791",
     head + "1099511627791\t1099511627689\t1099511627609\t1099511627581\t"},
};

class starting : public testing::TestWithParam<start> {};
TEST_P(starting, streams) {
  const start &s = GetParam();
  EXPECT_EQ(firstbytes(s.n, s.out.size()), s.out);
}
INSTANTIATE_TEST_SUITE_P(top, starting, testing::ValuesIn(starts), rowname);

// A standard output that fails in the middle of the list: a file that may not grow past
// a limit. The program says so and ends with status 2 at once, whichever segments and
// workers are under way, and what it wrote is the start of the list.
struct failure {
  const char *name;
  std::uint64_t n;
  int blocks;  // of 512 bytes, the file's limit
};

class midway : public testing::TestWithParam<failure> {};
TEST_P(midway, stops_with_status_2) {
  const failure &f = GetParam();
  // An emulator lists tens of times slower: there the deep rows fail a megabyte in.
  int blocks = underemulator() && f.blocks > 2048 ? 2048 : f.blocks;
  runopts opts;
  opts.out = to::file{512L * blocks};
  outcome r = runprog(PROG, std::to_string(f.n) + "\n", opts);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "primes: write error on standard output: File too large\n");
  EXPECT_EQ(r.out.size(), 512u * blocks);
  EXPECT_EQ(r.out, firstbytes(std::to_string(f.n), r.out.size()));
}
// The first segment is written by the thread that writes all the others' too.
const failure failing[] = {
    {"in_the_first_segment", 1000000000000, 8},
    {"in_the_sieved_segments", 100000000, 64},
    {"in_the_tested_segments", 1000000000000, 64},
    {"at_the_top_of_the_range", 9223372036854775807u, 64},
    // Megabytes in, where the workers are far ahead of the writer and wait on it.
    {"deep_in_the_sieved_segments", 10000000000, 16384},
    {"deep_in_the_tested_segments", 1000000000000000, 16384},
    {"deep_at_the_top_of_the_range", 9223372036854775807u, 4096},
    // A write short by its last byte: 4877 lists 3073 bytes, prompt included.
    {"the_last_byte", 4877, 6},
};
INSTANTIATE_TEST_SUITE_P(output, midway, testing::ValuesIn(failing), rowname);

// A standard output that refuses to grow: a sealed memory file with room for the prompt
// alone. Its write fails with EPERM, which is an error like any other and is not retried.
TEST(primes, write_refused_is_not_retried) {
  int fd = memfd_create("primes_sealed", MFD_ALLOW_SEALING);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(head.size())), 0);
  ASSERT_EQ(fcntl(fd, F_ADD_SEALS, F_SEAL_GROW), 0);
  runopts opts;
  opts.out = to::fd{fd};
  outcome r = runprog(PROG, "100\n", opts);
  EXPECT_EQ(r.err, "primes: write error on standard output: Operation not permitted\n");
  EXPECT_EQ(r.status, 2);
  std::string kept(head.size(), '\0');
  EXPECT_EQ(pread(fd, kept.data(), kept.size(), 0), static_cast<ssize_t>(kept.size()));
  EXPECT_EQ(kept, head);
  close(fd);
}

// After a write that takes only part of its bytes the rest follow, byte for byte: the
// program is stopped and continued while it waits on a full pipe, which cuts its write
// short, again and again while the test reads.
TEST(primes, partial_writes_continue) {
  constexpr int top = 3000000;
  std::string got;
  runopts opts;
  auto keep = [&got](std::string_view part) {
    got.append(part);
    return true;
  };
  opts.out = to::reader{.take = keep, .halting = true};
  outcome r = runprog(PROG, std::to_string(top) + "\n", opts);
  EXPECT_EQ(got, sievelist(top));
  EXPECT_EQ(r.status, 0);
}

// A list handed to a reader passes through the harness without being kept as well, so that
// the long lists of other rows take no more of the test's memory than a read's worth.
// Regression: every byte a reader took was kept in the outcome too, 500 MB for a list from
// 10^9.
TEST(primes, reader_takes_the_list_alone) {
  std::uint64_t taken = 0;
  runopts opts;
  opts.out = to::reader{[&taken](std::string_view part) {
    taken += part.size();
    return true;
  }};
  outcome r = runprog(PROG, "1000000\n", opts);
  EXPECT_EQ(taken, sievelist(1000000).size());
  EXPECT_EQ(r.out.size(), 0u) << "bytes kept beside the reader";
  EXPECT_EQ(r.status, 0);
}

// a * b modulo n, for a and b below n below 2^63: by a 128-bit division, or where the machine
// has no 128-bit type, by doubling and adding, each step kept below n by one subtraction, as
// sums of two numbers below 2^63 cannot wrap: no division, which an emulated 32-bit machine
// makes slow.
#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 wide;

std::uint64_t mulmod(std::uint64_t a, std::uint64_t b, std::uint64_t n) {
  return static_cast<std::uint64_t>(static_cast<wide>(a) * b % n);
}
#else
std::uint64_t mulmod(std::uint64_t a, std::uint64_t b, std::uint64_t n) {
  std::uint64_t r = 0;
  for (; b != 0; b >>= 1) {
    if (b & 1) {
      r += a;
      if (r >= n) r -= n;
    }
    a += a;
    if (a >= n) a -= n;
  }
  return r;
}
#endif

bool strongprobable(std::uint64_t n, std::uint64_t a) {
  std::uint64_t d = n - 1;
  int s = 0;
  for (; d % 2 == 0; s++) d /= 2;
  std::uint64_t x = 1;
  for (std::uint64_t b = a % n, e = d; e > 0; e /= 2, b = mulmod(b, b, n))
    if (e % 2 != 0) x = mulmod(x, b, n);
  if (x == 1 || x == n - 1) return true;
  for (int i = 1; i < s; i++)
    if ((x = mulmod(x, x, n)) == n - 1) return true;
  return false;
}

// A plain strong test to the first twelve prime bases, which no composite below 3.3 * 10^24
// passes: slow, but it shares nothing with the program's sieve or its own test.
bool isprime(std::uint64_t n) {
  constexpr std::uint64_t bases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
  if (n < 2) return false;
  for (std::uint64_t p : bases)
    if (n % p == 0) return n == p;
  for (std::uint64_t p : {41, 43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97})
    if (n % p == 0) return false;
  for (std::uint64_t a : bases)
    if (!strongprobable(n, a)) return false;
  return true;
}

// Starting numbers where the count-down changes its ways: on both sides of 2^40, where it
// goes over from testing each number the sieve leaves to sieving alone; where its segments
// meet; at 30 * 2^32, where the sieve's byte numbers outgrow 32 bits; at squares of primes
// at the ends of the sieving primes' ranges; and near 2^63.
const window windows[] = {
    {"below_2_40", 1099511627775u},
    {"at_2_40", 1099511627776u},
    {"above_2_40", 1099511627777u},
    {"a_segment_above_2_40", 1099511627776u + 16384 + 1},
    {"two_segments_above_2_40", 1099511627776u + 2 * 16384 + 3},
    // Below 2^40 the segments span 983040 numbers, and from their last multiple below
    // 2^40 on, 15360.
    {"last_long_segment_below_2_40", 1099510579200u - 1},
    {"first_short_segment", 1099510579200u + 7},
    {"short_segments_meet", 1099510579200u + 15360 * 3 + 1},
    {"across_30_times_2_32", 30 * (1ull << 32) + 20000},
    {"square_of_65521", 65521ull * 65521},
    {"square_of_65537", 65537ull * 65537},
    {"square_of_1048573", 1048573ull * 1048573},
    {"square_of_1048583", 1048583ull * 1048583},
    {"largest_signed", 9223372036854775807u},
    {"below_largest_signed", 9223372036854775806u},
    {"largest_signed_prime", 9223372036854775783u},
    {"below_largest_signed_prime", 9223372036854775782u},
    {"a_segment_below_the_top", 9223372036854775807u - 16384},
};

// The first primes listed from the number: none missing, no composite, largest first. The
// list is cut off after a few thousand primes, so only the window down to the last whole
// number read is checked.
class listed : public testing::TestWithParam<window> {};
TEST_P(listed, match_a_plain_test) {
  const window &w = GetParam();
  std::string out = firstbytes(std::to_string(w.n), 32768);
  ASSERT_EQ(out.substr(0, head.size()), head);
  std::vector<std::uint64_t> got;
  for (std::size_t at = head.size(), tab; (tab = out.find('\t', at)) != std::string::npos;
       at = tab + 1)
    got.push_back(std::stoull(out.substr(at, tab - at)));
  ASSERT_GE(got.size(), 1000u) << "the list came too slowly or stopped";
  std::size_t i = 0;
  for (std::uint64_t v = w.n; v >= got.back(); v--) {
    if (i < got.size() && got[i] == v) {
      EXPECT_TRUE(isprime(v)) << v << " is listed but is not prime";
      i++;
    } else {
      ASSERT_FALSE(isprime(v)) << v << " is prime but missing";
    }
  }
  EXPECT_EQ(i, got.size()) << "the list is out of order or exceeds " << w.n;
}
INSTANTIATE_TEST_SUITE_P(from, listed, testing::ValuesIn(windows), rowname);

// The primes in [top - width, top] by a plain segmented sieve of the test's own, listed
// as the program lists them, largest first.
std::string windowlist(std::uint64_t top, std::uint64_t width) {
  std::uint64_t low = top - width;
  auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(top))) + 1;
  std::vector<bool> small(root + 1, true), window(width + 1, true);
  for (std::uint64_t p = 2; p <= root; p++) {
    if (!small[p]) continue;
    for (std::uint64_t q = p * p; q <= root; q += p) small[q] = false;
    for (std::uint64_t q = (low + p - 1) / p * p; q <= top; q += p)
      if (q != p) window[q - low] = false;
  }
  std::string want;
  for (std::uint64_t v = top; v >= low && v >= 2; v--)
    if (window[v - low]) want += std::to_string(v) + "\t";
  return want;
}

// Deep into lists from above 2^40, past their first short segments, where segments sieved
// with the primes below 2^20 alone would let composites through that only the test of each
// number turns away: the list is exactly that of a plain sieve.
const window deep[] = {
    {"from_10_15", 1000000000000000},
    {"from_2_41", 2199023255552},
    {"from_2_50_plus_1", 1125899906842625},
};
class deeplist : public testing::TestWithParam<window> {};
TEST_P(deeplist, matches_a_plain_sieve) {
  constexpr std::uint64_t width = 4000000;  // about four big segments' spans
  std::string want = windowlist(GetParam().n, width);
  std::string got = firstbytes(std::to_string(GetParam().n), want.size() + head.size());
  ASSERT_EQ(got.size(), want.size() + head.size()) << "the list came too slowly or stopped";
  EXPECT_TRUE(got.substr(head.size()) == want) << "the list differs from the plain sieve's";
}
INSTANTIATE_TEST_SUITE_P(above_2_40, deeplist, testing::ValuesIn(deep), rowname);

}  // namespace
