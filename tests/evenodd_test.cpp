#include <string>
#include <string_view>

#include "runner.h"
#include "texts.h"

namespace {

using namespace text::evenodd;

class evenodd : public testing::TestWithParam<transcript> {};

TEST_P(evenodd, transcript) { expect_transcript(PROG, GetParam()); }

const transcript rows[] = {
    {"mixed", "1\n2\n3\n4\n0\n", asks(5) + even(2, 6, 3) + odd(2, 4, 2), 0},
    {"one_line", "1 2 3 4 0\n", asks(5) + even(2, 6, 3) + odd(2, 4, 2), 0},
    {"single_odd", "2\n4\n7\n0\n", asks(4) + even(2, 6, 3) + odd(1, 7, 7), 0},
    // Parity by the lowest bit: negative odd numbers are odd; means truncate toward zero.
    {"negatives", "-1\n-3\n-7\n-2\n0\n", asks(5) + even(1, -2, -2) + odd(3, -11, -3), 0},
    {"mixed_signs", "-3\n5\n6\n0\n", asks(4) + even(1, 6, 6) + odd(2, 2, 1), 0},
    {"no_odd_ended_by_word", "2\n4\n6\n8\nq\n", asks(5) + even(4, 20, 5) + odd(0, 0, 0), 0},
    {"no_even", "1\n3\n0\n", asks(3) + even(0, 0, 0) + odd(2, 4, 2), 0},
    {"zero_at_once", "0\n", asks(1) + even(0, 0, 0) + odd(0, 0, 0), 0},
    {"word_at_once", "q\n", asks(1) + even(0, 0, 0) + odd(0, 0, 0), 0},
    {"empty_input", "", asks(1) + even(0, 0, 0) + odd(0, 0, 0), 0},
    {"end_without_zero", "5\n6\n", asks(3) + even(1, 6, 6) + odd(1, 5, 5), 0},
    {"zero_mid_line", "1 0 3 4\n", asks(2) + even(0, 0, 0) + odd(1, 1, 1), 0},
    {"negative_zero_ends", "1 -0 3\n", asks(2) + even(0, 0, 0) + odd(1, 1, 1), 0},
    // 3.7 counts as 3, and the list ends at the .7.
    {"fraction", "3.7\n5\n0\n", asks(2) + even(0, 0, 0) + odd(1, 3, 3), 0},
    {"smallest_is_even", "-2147483648\n0\n",
     asks(2) + even(1, -2147483648, -2147483648) + odd(0, 0, 0), 0},
    // Sums wrap in 32 bits and the mean is the wrapped sum over the count.
    {"odd_sum_wraps", "2147483647\n1\n0\n",
     asks(3) + even(0, 0, 0) + odd(2, -2147483648, -1073741824), 0},
    {"even_sum_wraps", "2147483646\n2\n2\n0\n",
     asks(4) + even(3, -2147483646, -715827882) + odd(0, 0, 0), 0},
    {"even_sum_wraps_to_zero", "-2147483648\n-2147483648\n0\n",
     asks(3) + even(2, 0, 0) + odd(0, 0, 0), 0},
    {"odd_sum_wraps_down", "-2147483647\n-3\n0\n",
     asks(3) + even(0, 0, 0) + odd(2, 2147483646, 1073741823), 0},
    // A number past the 32-bit range counts as the nearest value, 2147483647 or -2147483648.
    // Regression: 4294967296 was taken for its low 32 bits, 0, and ended the list.
    {"past_range_not_zero", "4294967296 5 0\n",
     asks(3) + even(0, 0, 0) + odd(2, -2147483644, -1073741822), 0},
    {"below_range", "-4294967297\n0\n", asks(2) + even(1, -2147483648, -2147483648) + odd(0, 0, 0),
     0},
    {"past_64_bits", "99999999999999999999\n-99999999999999999999\n0\n",
     asks(3) + even(1, -2147483648, -2147483648) + odd(1, 2147483647, 2147483647), 0},
    {"just_past_range", "2147483648\n0\n", asks(2) + even(0, 0, 0) + odd(1, 2147483647, 2147483647),
     0},
};
INSTANTIATE_TEST_SUITE_P(rows, evenodd, testing::ValuesIn(rows), rowname);

}  // namespace
