#include <string>
#include <string_view>

#include "runner.h"

namespace {

#define P "num: "
#define EVEN(n, s, m) "eve nums: " #n " \t eve summ: " #s " \t mean: " #m "\n"
#define ODD(n, s, m) "odd nums: " #n " \t odd summ: " #s " \t mean: " #m

class evenodd : public testing::TestWithParam<transcript> {};

TEST_P(evenodd, transcript) { expect_transcript(PROG, GetParam()); }

const transcript rows[] = {
    {"mixed", "1\n2\n3\n4\n0\n", P P P P P EVEN(2, 6, 3) ODD(2, 4, 2), 0},
    {"one_line", "1 2 3 4 0\n", P P P P P EVEN(2, 6, 3) ODD(2, 4, 2), 0},
    {"single_odd", "2\n4\n7\n0\n", P P P P EVEN(2, 6, 3) ODD(1, 7, 7), 0},
    // Parity by the lowest bit: negative odd numbers are odd; means truncate toward zero.
    {"negatives", "-1\n-3\n-7\n-2\n0\n", P P P P P EVEN(1, -2, -2) ODD(3, -11, -3), 0},
    {"mixed_signs", "-3\n5\n6\n0\n", P P P P EVEN(1, 6, 6) ODD(2, 2, 1), 0},
    {"no_odd_ended_by_word", "2\n4\n6\n8\nq\n", P P P P P EVEN(4, 20, 5) ODD(0, 0, 0), 0},
    {"no_even", "1\n3\n0\n", P P P EVEN(0, 0, 0) ODD(2, 4, 2), 0},
    {"zero_at_once", "0\n", P EVEN(0, 0, 0) ODD(0, 0, 0), 0},
    {"word_at_once", "q\n", P EVEN(0, 0, 0) ODD(0, 0, 0), 0},
    {"empty_input", "", P EVEN(0, 0, 0) ODD(0, 0, 0), 0},
    {"end_without_zero", "5\n6\n", P P P EVEN(1, 6, 6) ODD(1, 5, 5), 0},
    {"zero_mid_line", "1 0 3 4\n", P P EVEN(0, 0, 0) ODD(1, 1, 1), 0},
    {"negative_zero_ends", "1 -0 3\n", P P EVEN(0, 0, 0) ODD(1, 1, 1), 0},
    // 3.7 counts as 3, and the list ends at the .7.
    {"fraction", "3.7\n5\n0\n", P P EVEN(0, 0, 0) ODD(1, 3, 3), 0},
    {"smallest_is_even", "-2147483648\n0\n", P P EVEN(1, -2147483648, -2147483648) ODD(0, 0, 0), 0},
    // Sums wrap in 32 bits and the mean is the wrapped sum over the count.
    {"odd_sum_wraps", "2147483647\n1\n0\n", P P P EVEN(0, 0, 0) ODD(2, -2147483648, -1073741824),
     0},
    {"even_sum_wraps", "2147483646\n2\n2\n0\n",
     P P P P EVEN(3, -2147483646, -715827882) ODD(0, 0, 0), 0},
    {"even_sum_wraps_to_zero", "-2147483648\n-2147483648\n0\n", P P P EVEN(2, 0, 0) ODD(0, 0, 0),
     0},
    {"odd_sum_wraps_down", "-2147483647\n-3\n0\n",
     P P P EVEN(0, 0, 0) ODD(2, 2147483646, 1073741823), 0},
};
INSTANTIATE_TEST_SUITE_P(rows, evenodd, testing::ValuesIn(rows), rowname);

}  // namespace
