#include "runner.h"

#include <string>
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

// The whole list up to a bound, against a sieve: every composite with a factor of either
// form 6k - 1 or 6k + 1 and every prime in between has to come out right.
TEST(primes, matches_sieve) {
  constexpr int top = 30000;
  std::vector<bool> composite(top + 1);
  for (int i = 2; i * i <= top; i++)
    if (!composite[i])
      for (int j = i * i; j <= top; j += i) composite[j] = true;
  std::string want = HEAD;
  for (int i = top; i >= 2; i--)
    if (!composite[i]) want += std::to_string(i) + "\t";
  outcome r = runprog(PROG, std::to_string(top) + "\n");
  EXPECT_FALSE(r.timedout);
  EXPECT_EQ(r.out, want);
  EXPECT_EQ(r.status, 0);
}

}  // namespace
