#include <string>
#include <string_view>

#include "runner.h"
#include "texts.h"

namespace {

using namespace text::tobase;

class tobase : public testing::TestWithParam<transcript> {};

TEST_P(tobase, transcript) { expect_transcript(PROG, GetParam()); }

// One pair each, then end of input.
const transcript pairs[] = {
    {"binary", "10 2\n", head + digits("1010"), 0},
    {"octal", "255 8\n", head + digits("377"), 0},
    {"ternary", "1000 3\n", head + digits("1101001"), 0},
    {"base_itself", "7 7\n", head + digits("10"), 0},
    {"below_base", "6 7\n", head + digits("6"), 0},
    {"decimal", "100 10\n", head + digits("100"), 0},
    {"zero", "0 2\n", head + digits("0"), 0},
    {"zero_decimal", "0 10\n", head + digits("0"), 0},
    {"base_nine", "80 9\n", head + digits("88"), 0},
    {"minus_one_decimal", "-1 10\n", head + digits("18446744073709551615"), 0},
    {"minus_ten_decimal", "-10 10\n", head + digits("18446744073709551606"), 0},
    {"minus_two_base_nine", "-2 9\n", head + digits("145808576354216723755"), 0},
    {"minus_one_binary", "-1 2\n",
     head + digits("1111111111111111111111111111111111111111111111111111111111111111"), 0},
    {"largest_binary", "9223372036854775807 2\n",
     head + digits("111111111111111111111111111111111111111111111111111111111111111"), 0},
    {"smallest_binary", "-9223372036854775808 2\n",
     head + digits("1000000000000000000000000000000000000000000000000000000000000000"), 0},
    {"largest_decimal", "9223372036854775807 10\n", head + digits("9223372036854775807"), 0},
    {"explicit_plus", "+5 2\n", head + digits("101"), 0},
};
INSTANTIATE_TEST_SUITE_P(pairs, tobase, testing::ValuesIn(pairs), rowname);

// The base range and how the reads go on, or end.
const transcript dialogue[] = {
    {"whole_run", "10 2\n10 11\nq\n", head + digits("1010") + range, 0},
    {"base_one", "5 1\n", head + range, 0},
    {"base_zero", "5 0\n", head + range, 0},
    {"base_eleven", "5 11\n", head + range, 0},
    {"base_negative", "5 -3\n", head + range, 0},
    {"base_huge", "5 2147483647\n", head + range, 0},
    {"base_smallest", "5 -2147483648\n", head + range, 0},
    {"complaint_goes_on", "5 1\n5 2\n", head + range + digits("101"), 0},
    {"two_pairs_on_a_line", "5 2 5 3\n", head + digits("101") + digits("12"), 0},
    {"pair_across_lines", "5\n\n  2\n", head + digits("101"), 0},
    {"empty_input", "", head, 0},
    {"quit", "q\n", head, 0},
    {"number_then_q", "5 q\n", head, 0},
    {"number_then_end", "5", head, 0},
    // A sign alone is no number: the pair is not read and the dialogue ends, although
    // numbers follow.
    {"minus_alone_before_pair", "- 5 3\n", head, 0},
    {"plus_alone_before_pair", "+ 7 2\n", head, 0},
    {"minus_alone_as_base", "5 - 3\n", head, 0},
    {"minus_alone_after_pair", "5 2\n- 5 3\n", head + digits("101"), 0},
    // The read stops at the point; .5 cannot begin the next number.
    {"fraction_base", "10 2.5\n", head + digits("1010"), 0},
    // A base past the 32-bit range counts as the nearest value, which is out of range.
    // Regression: base 4294967298 was taken for its low 32 bits, 2.
    {"base_past_range_not_2", "5 4294967298\nq\n", head + range, 0},
    {"base_below_range_not_2", "5 -4294967294\n", head + range, 0},
    {"base_past_64_bits", "5 99999999999999999999\n5 2\n", head + range + digits("101"), 0},
    // A number past the 64-bit range counts as the nearest 64-bit value.
    {"number_past_64_bits", "99999999999999999999 10\n", head + digits("9223372036854775807"), 0},
};
INSTANTIATE_TEST_SUITE_P(dialogue, tobase, testing::ValuesIn(dialogue), rowname);

}  // namespace
