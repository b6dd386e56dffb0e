#include "runner.h"

#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

#define HEAD "Num: "

class primes : public testing::TestWithParam<transcript> {};

TEST_P(primes, transcript) { expect_transcript(PROG, GetParam()); }

const transcript rows[] = {
    {"ten", "10\n", HEAD "7\t5\t3\t2\t", 0},
    {"thirty", "30\n", HEAD "29\t23\t19\t17\t13\t11\t7\t5\t3\t2\t", 0},
    {"two", "2\n", HEAD "2\t", 0},
    {"three", "3\n", HEAD "3\t2\t", 0},
    {"four", "4\n", HEAD "3\t2\t", 0},
    // Squares of the trial divisors are caught because the bound is inclusive.
    {"square_of_b", "25\n", HEAD "23\t19\t17\t13\t11\t7\t5\t3\t2\t", 0},
    {"square_of_b_plus_two", "49\n",
     HEAD "47\t43\t41\t37\t31\t29\t23\t19\t17\t13\t11\t7\t5\t3\t2\t", 0},
    {"square_of_eleven", "121\n",
     HEAD "113\t109\t107\t103\t101\t97\t89\t83\t79\t73\t71\t67\t61\t59\t53\t47\t43\t41\t37\t31"
          "\t29\t23\t19\t17\t13\t11\t7\t5\t3\t2\t",
     0},
    {"one", "1\n", HEAD, 0},
    {"zero", "0\n", HEAD, 0},
    {"negative", "-5\n", HEAD, 0},
    {"smallest", "-9223372036854775808\n", HEAD, 0},
    {"leading_blanks", "  \n\t 10\n", HEAD "7\t5\t3\t2\t", 0},
    {"only_first_number", "10 20\n", HEAD "7\t5\t3\t2\t", 0},
    {"number_then_word", "10abc\n", HEAD "7\t5\t3\t2\t", 0},
    {"word", "abc\n", HEAD, 1},
    {"quit", "q\n", HEAD, 1},
    {"lone_minus", "-\n", HEAD, 1},
    {"empty_input", "", HEAD, 1},
    {"blank_input", " \n\n", HEAD, 1},
};
INSTANTIATE_TEST_SUITE_P(rows, primes, testing::ValuesIn(rows), rowname);

// What the program prints for top: the primes from top down to 2, by a sieve of its own.
std::string sievelist(int top) {
  std::vector<bool> composite(top + 1);
  for (int i = 2; i * i <= top; i++)
    if (!composite[i])
      for (int j = i * i; j <= top; j += i) composite[j] = true;
  std::string want = HEAD;
  for (int i = top; i >= 2; i--)
    if (!composite[i]) want += std::to_string(i) + "\t";
  return want;
}

// The whole list up to a bound: every composite with a factor of either form 6k - 1 or
// 6k + 1 and every prime in between has to come out right.
TEST(primes, matches_sieve) {
  constexpr int top = 30000;
  outcome r = runprog(PROG, std::to_string(top) + "\n");
  EXPECT_FALSE(r.timedout);
  EXPECT_EQ(r.out, sievelist(top));
  EXPECT_EQ(r.status, 0);
}

// The list from n where the count-down's segments of 2^17 odd numbers meet: their edges
// fall at n - 2^18, n - 2 * 2^18, ... and the last segment is short.
class segments : public testing::TestWithParam<int> {};
TEST_P(segments, match_sieve) {
  outcome r = runprog(PROG, std::to_string(GetParam()) + "\n");
  EXPECT_FALSE(r.timedout);
  EXPECT_EQ(r.out, sievelist(GetParam()));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}
// 262145 and 262147 leave one odd number for a second segment; 3000000 spans twelve.
INSTANTIATE_TEST_SUITE_P(n, segments,
                         testing::Values(5, 13, 14, 17, 262143, 262144, 262145, 262146, 262147,
                                         524291, 3000000));

// The first bytes of a list that would run for hours, read through a pipe that closes after
// them: the list has to arrive while it is made, and the program ends by SIGPIPE as usual.
std::string head(const std::string &n, int bytes) {
  // runprog ignores SIGPIPE, and an ignored signal stays ignored in the programs started.
  auto old = signal(SIGPIPE, SIG_DFL);
  std::string cmd =
      "printf '" + n + "\\n' | timeout 20 " PROG " | head -c " + std::to_string(bytes);
  FILE *p = popen(cmd.c_str(), "r");
  std::string got;
  char buf[4096];
  for (std::size_t k; p && (k = fread(buf, 1, sizeof buf, p)) > 0;) got.append(buf, k);
  if (p) pclose(p);
  signal(SIGPIPE, old);
  return got;
}

struct start {
  const char *name;
  const char *n;
  std::string_view out;
};
void PrintTo(const start &s, std::ostream *os) { *os << s.name; }

// The largest primes below 2^63, and those around 2^40, where the count-down goes over
// from testing each number to sieving alone.
const start starts[] = {
    {"largest_signed", "9223372036854775807",
     HEAD "9223372036854775783\t9223372036854775643\t9223372036854775549\t"},
    {"across_2_40", "1099511627791",
     HEAD "1099511627791\t1099511627689\t1099511627609\t1099511627581\t"},
};

class starting : public testing::TestWithParam<start> {};
TEST_P(starting, streams) {
  const start &s = GetParam();
  EXPECT_EQ(head(s.n, static_cast<int>(s.out.size())), s.out);
}
INSTANTIATE_TEST_SUITE_P(top, starting, testing::ValuesIn(starts),
                         [](const testing::TestParamInfo<start> &i) { return i.param.name; });

}  // namespace
