#include <string>
#include <string_view>

#include "runner.h"

namespace {

#define HEAD "Enter: num base(2-10)\t(q to quit):\nEnter: "
#define NEXT "Enter: "
#define RANGE "base is out of range\n" NEXT

class tobase : public testing::TestWithParam<transcript> {};

TEST_P(tobase, transcript) { expect_transcript(PROG, GetParam()); }

// One pair each, then end of input.
const transcript pairs[] = {
    {"binary", "10 2\n", HEAD "1010\n" NEXT, 0},
    {"octal", "255 8\n", HEAD "377\n" NEXT, 0},
    {"ternary", "1000 3\n", HEAD "1101001\n" NEXT, 0},
    {"base_itself", "7 7\n", HEAD "10\n" NEXT, 0},
    {"below_base", "6 7\n", HEAD "6\n" NEXT, 0},
    {"decimal", "100 10\n", HEAD "100\n" NEXT, 0},
    {"zero", "0 2\n", HEAD "0\n" NEXT, 0},
    {"zero_decimal", "0 10\n", HEAD "0\n" NEXT, 0},
    {"base_nine", "80 9\n", HEAD "88\n" NEXT, 0},
    {"minus_one_decimal", "-1 10\n", HEAD "18446744073709551615\n" NEXT, 0},
    {"minus_ten_decimal", "-10 10\n", HEAD "18446744073709551606\n" NEXT, 0},
    {"minus_two_base_nine", "-2 9\n", HEAD "145808576354216723755\n" NEXT, 0},
    {"minus_one_binary", "-1 2\n",
     HEAD "1111111111111111111111111111111111111111111111111111111111111111\n" NEXT, 0},
    {"largest_binary", "9223372036854775807 2\n",
     HEAD "111111111111111111111111111111111111111111111111111111111111111\n" NEXT, 0},
    {"smallest_binary", "-9223372036854775808 2\n",
     HEAD "1000000000000000000000000000000000000000000000000000000000000000\n" NEXT, 0},
    {"largest_decimal", "9223372036854775807 10\n", HEAD "9223372036854775807\n" NEXT, 0},
    {"explicit_plus", "+5 2\n", HEAD "101\n" NEXT, 0},
};
INSTANTIATE_TEST_SUITE_P(pairs, tobase, testing::ValuesIn(pairs), rowname);

// The base range and how the reads go on, or end.
const transcript dialogue[] = {
    {"whole_run", "10 2\n10 11\nq\n", HEAD "1010\n" NEXT RANGE, 0},
    {"base_one", "5 1\n", HEAD RANGE, 0},
    {"base_zero", "5 0\n", HEAD RANGE, 0},
    {"base_eleven", "5 11\n", HEAD RANGE, 0},
    {"base_negative", "5 -3\n", HEAD RANGE, 0},
    {"base_huge", "5 2147483647\n", HEAD RANGE, 0},
    {"base_smallest", "5 -2147483648\n", HEAD RANGE, 0},
    {"complaint_goes_on", "5 1\n5 2\n", HEAD RANGE "101\n" NEXT, 0},
    {"two_pairs_on_a_line", "5 2 5 3\n", HEAD "101\n" NEXT "12\n" NEXT, 0},
    {"pair_across_lines", "5\n\n  2\n", HEAD "101\n" NEXT, 0},
    {"empty_input", "", HEAD, 0},
    {"quit", "q\n", HEAD, 0},
    {"number_then_q", "5 q\n", HEAD, 0},
    {"number_then_end", "5", HEAD, 0},
    // The read stops at the point; .5 cannot begin the next number.
    {"fraction_base", "10 2.5\n", HEAD "1010\n" NEXT, 0},
};
INSTANTIATE_TEST_SUITE_P(dialogue, tobase, testing::ValuesIn(dialogue), rowname);

}  // namespace
