#include <string>

#include "runner.h"
#include "texts.h"

namespace {

using ::PrintTo;
using namespace text::powcalc;

class powcalc : public testing::TestWithParam<transcript> {};

TEST_P(powcalc, transcript) { expect_transcript(PROG, GetParam()); }

// One pair each, then end of input.
const transcript pairs[] = {
    {"whole_run", "2 10\n0 0\nq\n", head + said("2.00 в степени 10 равно 1024.000000") + refuse, 0},
    {"negative_exponent", "2 -3\n", head + said("2.00 в степени -3 равно 0.125000"), 0},
    {"negative_exponent_of_ten", "10 -2\n", head + said("10.00 в степени -2 равно 0.010000"), 0},
    {"minus_one", "4 -1\n", head + said("4.00 в степени -1 равно 0.250000"), 0},
    {"negative_base_odd", "-2 3\n", head + said("-2.00 в степени 3 равно -8.000000"), 0},
    {"negative_base_even", "-3 4\n", head + said("-3.00 в степени 4 равно 81.000000"), 0},
    {"fraction_base", "1.5 2\n", head + said("1.50 в степени 2 равно 2.250000"), 0},
    {"exponent_one", "3 1\n", head + said("3.00 в степени 1 равно 3.000000"), 0},
    {"ten_factors", "1.1 10\n", head + said("1.10 в степени 10 равно 2.593742"), 0},
    // Ten multiplications in a row round differently from a correctly rounded power.
    {"rounding_of_repeated_products", "9.9 11\n",
     head + said("9.90 в степени 11 равно 89533825425.871689"), 0},
    {"zero_base", "0 5\n", head + said("0.00 в степени 5 равно 0.000000"), 0},
    {"small_base_power_zero", "0.001 0\n", head + said("0.00 в степени 0 равно 1.000000"), 0},
    {"small_base_squared", "0.001 2\n", head + said("0.00 в степени 2 равно 0.000001"), 0},
    {"zero_power_zero", "0 0\n", head + refuse, 0},
    {"negative_zero_power_zero", "-0 0\n", head + refuse, 0},
    {"negative_zero_fraction_power_zero", "-0.0 0\n", head + refuse, 0},
    // Only a base that compares equal to zero is refused: a negative one is not.
    {"negative_base_power_zero", "-2 0\n", head + said("-2.00 в степени 0 равно 1.000000"), 0},
    {"small_negative_base_power_zero", "-0.001 0\n",
     head + said("-0.00 в степени 0 равно 1.000000"), 0},
    {"negative_inf_power_zero", "-inf 0\n", head + said("-inf в степени 0 равно 1.000000"), 0},
    {"zero_negative_power", "0 -2\n", head + said("0.00 в степени -2 равно inf"), 0},
    {"negative_zero_odd_negative_power", "-0 -1\n", head + said("-0.00 в степени -1 равно -inf"),
     0},
    {"negative_zero_even_negative_power", "-0 -2\n", head + said("-0.00 в степени -2 равно inf"),
     0},
    {"negative_zero_cubed", "-0 3\n", head + said("-0.00 в степени 3 равно -0.000000"), 0},
    {"nan_power_zero", "nan 0\n", head + said("nan в степени 0 равно 1.000000"), 0},
    {"nan_squared", "nan 2\n", head + said("nan в степени 2 равно nan"), 0},
    {"inf_minus_one", "inf -1\n", head + said("inf в степени -1 равно 0.000000"), 0},
    {"negative_inf_minus_one", "-inf -1\n", head + said("-inf в степени -1 равно -0.000000"), 0},
    {"inf_power_zero", "inf 0\n", head + said("inf в степени 0 равно 1.000000"), 0},
    {"overflow", "2 1024\n", head + said("2.00 в степени 1024 равно inf"), 0},
    {"negative_overflow", "-2 1025\n", head + said("-2.00 в степени 1025 равно -inf"), 0},
    {"halfway_below_smallest_double", "0.5 1075\n",
     head + said("0.50 в степени 1075 равно 0.000000"), 0},
    {"negative_halfway_below_smallest_double", "-0.5 1075\n",
     head + said("-0.50 в степени 1075 равно -0.000000"), 0},
    {"underflow", "1e-200 2\n", head + said("0.00 в степени 2 равно 0.000000"), 0},
    {"negative_underflow", "-1e-200 3\n", head + said("-0.00 в степени 3 равно -0.000000"), 0},
    {"reciprocal_of_overflow", "2 -1100\n", head + said("2.00 в степени -1100 равно 0.000000"), 0},
    {"reciprocal_of_underflow", "-0.5 -1075\n", head + said("-0.50 в степени -1075 равно -inf"), 0},
    {"million_factors", "1 1000000\n", head + said("1.00 в степени 1000000 равно 1.000000"), 0},
    {"million_factors_negative", "-1 -999999\n",
     head + said("-1.00 в степени -999999 равно -1.000000"), 0},
};
INSTANTIATE_TEST_SUITE_P(pairs, powcalc, testing::ValuesIn(pairs), rowname);

// The largest exponents, which take billions of multiplications unless the chain is seen
// to settle: at an infinity, at zero, at 1 and at a sign that flips on every step.
const transcript giant[] = {
    {"overflow_giant", "2 2147483647\n", head + said("2.00 в степени 2147483647 равно inf"), 0},
    {"negative_overflow_giant", "-2 2147483647\n",
     head + said("-2.00 в степени 2147483647 равно -inf"), 0},
    {"negative_overflow_giant_even", "-2 2147483646\n",
     head + said("-2.00 в степени 2147483646 равно inf"), 0},
    {"reciprocal_of_underflow_giant", "0.5 -2147483648\n",
     head + said("0.50 в степени -2147483648 равно inf"), 0},
    {"negative_reciprocal_of_underflow_giant", "-0.5 -2147483647\n",
     head + said("-0.50 в степени -2147483647 равно -inf"), 0},
    {"one_giant", "1 2147483647\n", head + said("1.00 в степени 2147483647 равно 1.000000"), 0},
    {"minus_one_giant", "-1 -2147483648\n",
     head + said("-1.00 в степени -2147483648 равно 1.000000"), 0},
    {"minus_one_giant_odd", "-1 2147483647\n",
     head + said("-1.00 в степени 2147483647 равно -1.000000"), 0},
    {"negative_zero_giant", "-0 -2147483647\n",
     head + said("-0.00 в степени -2147483647 равно -inf"), 0},
    {"nan_giant", "-nan 2147483647\n", head + said("-nan в степени 2147483647 равно -nan"), 0},
    // The smallest subnormal times 0.9999999 rounds back to itself: the chain sticks there.
    {"stuck_at_smallest_subnormal", "4.9406564584124654e-324 2147483647\n",
     head + said("0.00 в степени 2147483647 равно 0.000000"), 0},
    // An exponent past the 32-bit range counts as the nearest value.
    // Regression: exponent 4294967298 was taken for its low 32 bits, 2.
    {"exponent_past_range_not_2", "2 4294967298\nq\n",
     head + said("2.00 в степени 2147483647 равно inf"), 0},
    {"exponent_below_range", "2 -4294967298\n",
     head + said("2.00 в степени -2147483648 равно 0.000000"), 0},
    {"exponent_past_64_bits", "1 99999999999999999999\n",
     head + said("1.00 в степени 2147483647 равно 1.000000"), 0},
    // Regression: 4294967296 kept the low 32 bits, 0, and was refused with a zero base.
    {"zero_to_exponent_past_range", "0 4294967296\n",
     head + said("0.00 в степени 2147483647 равно 0.000000"), 0},
    {"giant_then_more", "-2 2147483647 3 2\n",
     head + said("-2.00 в степени 2147483647 равно -inf") + said("3.00 в степени 2 равно 9.000000"),
     0},
};
INSTANTIATE_TEST_SUITE_P(giant, powcalc, testing::ValuesIn(giant), rowname);

// How the reads go on, or end, over several pairs.
const transcript dialogue[] = {
    {"empty_input", "", head, 0},
    {"quit_at_once", "q\n", head, 0},
    {"quit_word", "quit\n", head, 0},
    {"other_word", "x\n", head, 0},
    {"base_then_q", "3 q\n", head, 0},
    {"base_then_end", "3", head, 0},
    {"two_pairs_on_a_line", "2 3 4 5\n",
     head + said("2.00 в степени 3 равно 8.000000") + said("4.00 в степени 5 равно 1024.000000"),
     0},
    // The fraction of an exponent is left unread and becomes the next base.
    {"fraction_exponent", "2 3.5 2\n",
     head + said("2.00 в степени 3 равно 8.000000") + said("0.50 в степени 2 равно 0.250000"), 0},
    {"fraction_exponent_then_end", "2 3.5\n", head + said("2.00 в степени 3 равно 8.000000"), 0},
    {"refusal_goes_on", "0 0\n3 2\n", head + refuse + said("3.00 в степени 2 равно 9.000000"), 0},
    // Every computation starts its step count afresh, whatever came before.
    {"counter_restarts", "2 3\n2 3\n3 -2\n5 1\n",
     head + said("2.00 в степени 3 равно 8.000000") + said("2.00 в степени 3 равно 8.000000") +
         said("3.00 в степени -2 равно 0.111111") + said("5.00 в степени 1 равно 5.000000"),
     0},
    // A sign or a point alone is no number: the pair is not read and the dialogue ends,
    // although numbers follow.
    {"minus_alone_before_pair", "- 5 3\n", head, 0},
    {"plus_alone_before_pair", "+ 7 2\n", head, 0},
    {"point_alone_before_pair", ". 5 3\n", head, 0},
    {"minus_point_before_pair", "-. 5 3\n", head, 0},
    {"minus_alone_as_exponent", "2 - 3\n", head, 0},
    {"minus_alone_after_pair", "2 3\n- 5 3\n", head + said("2.00 в степени 3 равно 8.000000"), 0},
    {"power_zero_between", "2 5\n7 0\n2 2\n",
     head + said("2.00 в степени 5 равно 32.000000") + said("7.00 в степени 0 равно 1.000000") +
         said("2.00 в степени 2 равно 4.000000"),
     0},
};
INSTANTIATE_TEST_SUITE_P(dialogue, powcalc, testing::ValuesIn(dialogue), rowname);

// A run stopped in the middle of a long power, its output to a file: every answer finished
// before that power is in the file. The second power of each row takes seconds.
struct stoprow {
  std::string name;
  std::string in;
  std::string kept;  // what the file holds once the run is stopped
};

// Regression: the file stayed empty, the 1024 held in the buffer.
const stoprow stoprows[] = {
    {"answer_before_long_power", "2 10\n1.0000001 2147483647\n",
     head + said("2.00 в степени 10 равно 1024.000000")},
    {"refusal_before_long_negative_power", "0 0\n1.0000001 -2147483648\n", head + refuse},
};

class stopped : public testing::TestWithParam<stoprow> {};

TEST_P(stopped, keeps_finished_answers) {
  const stoprow &r = GetParam();
  runopts opts;
  opts.out = to::file{};
  opts.stop = stopat::working;  // then the run is killed, as by a signal
  outcome o = runprog(PROG, r.in, opts);
  ASSERT_TRUE(o.stopped) << "the run ended before it was seen at work on the long power";
  EXPECT_EQ(o.out, r.kept);
}

INSTANTIATE_TEST_SUITE_P(stop, stopped, testing::ValuesIn(stoprows), rowname);

}  // namespace
