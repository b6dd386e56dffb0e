// Transcripts of the payroll calculator: pay, overtime and the tax bands to the last printed
// digit, the menu's answers, bad hours, and end of input at every read.
#include <string>
#include <string_view>

#include "runner.h"
#include "texts.h"

namespace {

using namespace std::literals;
using namespace text::payroll;

// A run that input ends after a result: the next hours prompt fails and the program stops.
const std::string done = hours + err;

const transcript pays[] = {
    {"h40_a_no_overtime", "40\na\n", hours + menu + pay("350.000", "55.000", "295.000") + done, 0},
    {"h30_c_300_in_low_band", "30\nc\n", hours + menu + pay("300.000", "45.000", "255.000") + done,
     0},
    {"h34_c_middle_band", "34\nc\n", hours + menu + pay("340.000", "53.000", "287.000") + done, 0},
    {"h43_c_below_450", "43\nc\n", hours + menu + pay("445.000", "74.000", "371.000") + done, 0},
    {"h44_c_above_450", "44\nc\n", hours + menu + pay("460.000", "77.500", "382.500") + done, 0},
    {"h45_c_overtime", "45\nc\n", hours + menu + pay("475.000", "81.250", "393.750") + done, 0},
    {"h41_a_one_hour_over", "41\na\n", hours + menu + pay("363.125", "57.625", "305.500") + done,
     0},
    {"h50_b_single_rate", "50\nb\n", hours + menu + pay("513.150", "90.788", "422.363") + done, 0},
    {"h10_d", "10\nd\n", hours + menu + pay("112.000", "16.800", "95.200") + done, 0},
    {"negative_hours", "-5\nc\n", hours + menu + pay("-50.000", "-7.500", "-42.500") + done, 0},
    {"zero_hours", "0\nd\n", hours + menu + pay("0.000", "0.000", "0.000") + done, 0},
    // Single-precision tax steps would print 6.563 here and 132.772 below.
    {"h5_a_low_band_rounding", "5\na\n", hours + menu + pay("43.750", "6.562", "37.188") + done, 0},
    {"h62_b_top_band_rounding", "62\nb\n",
     hours + menu + pay("681.090", "132.773", "548.318") + done, 0},
    // The overtime part is summed in double precision and the sum rounded to single once;
    // an overtime product or sum kept in single precision, or a base pay taken in double,
    // changes the last digits of these (the exact tariffs a and c change in none).
    {"h70_b_overtime_sum_in_double", "70\nb\n",
     hours + menu + pay("793.050", "160.762", "632.287") + done, 0},
    {"h150_b_overtime_sum_in_double", "150\nb\n",
     hours + menu + pay("1912.650", "440.663", "1471.988") + done, 0},
    {"h2000_b_overtime_sum_in_double", "2000\nb\n",
     hours + menu + pay("27803.400", "6913.350", "20890.051") + done, 0},
    {"h488_d_overtime_sum_in_double", "488\nd\n",
     hours + menu + pay("7974.400", "1956.100", "6018.300") + done, 0},
    {"h503_d_sum_rounded_once", "503\nd\n",
     hours + menu + pay("8226.399", "2019.100", "6207.300") + done, 0},
    {"h1996_d_overtime_sum_in_double", "1996\nd\n",
     hours + menu + pay("33308.801", "8289.700", "25019.102") + done, 0},
    {"h46_b_base_pay_in_single", "46\nb\n",
     hours + menu + pay("457.170", "76.793", "380.378") + done, 0},
    {"h2000_a_exact_tariff", "2000\na\n",
     hours + menu + pay("26075.000", "6481.250", "19593.750") + done, 0},
    {"h1999_c_exact_tariff", "1999\nc\n",
     hours + menu + pay("29785.000", "7408.750", "22376.250") + done, 0},
    {"largest_hours", "2147483647\nd\n",
     hours + menu + pay("36077723648.000", "9019430912.000", "27058292736.000") + done, 0},
    {"smallest_hours", "-2147483648\na\n",
     hours + menu + pay("-18790481920.000", "-2818572288.000", "-15971909632.000") + done, 0},
    // Hours past the 32-bit range count as the nearest value, 2147483647 or -2147483648.
    // Regression: 4294967336 hours were paid as 40, their low 32 bits.
    {"hours_past_range_not_40", "4294967336\nd\n",
     hours + menu + pay("36077723648.000", "9019430912.000", "27058292736.000") + done, 0},
    {"hours_past_64_bits", "99999999999999999999999\nd\n",
     hours + menu + pay("36077723648.000", "9019430912.000", "27058292736.000") + done, 0},
    {"hours_below_range", "-4294967296\na\n",
     hours + menu + pay("-18790481920.000", "-2818572288.000", "-15971909632.000") + done, 0},
    {"two_cycles_then_quit", "40\na\n10\nd\n1\nq\n",
     hours + menu + pay("350.000", "55.000", "295.000") + hours + menu +
         pay("112.000", "16.800", "95.200") + hours + menu,
     0},
};

const transcript dialogue[] = {
    {"quit_at_first_menu", "40\nq\n", hours + menu, 0},
    {"quit_word", "40\nquit\n", hours + menu, 0},
    {"choice_line_longer", "40\nabc\n", hours + menu + pay("350.000", "55.000", "295.000") + done,
     0},
    {"capital_choice", "40\nA\na\n",
     hours + menu + err + menu + pay("350.000", "55.000", "295.000") + done, 0},
    {"empty_choice", "40\n\na\n",
     hours + menu + err + menu + pay("350.000", "55.000", "295.000") + done, 0},
    // Bytes past the tariff letters choose nothing, the highest included.
    {"bytes_above_tariffs_choose_nothing", "40\nz\n\xff\nq\n",
     hours + menu + err + menu + err + menu, 0},
    {"digit_and_e_choices", "40\n1\ne\nq\n", hours + menu + err + menu + err + menu, 0},
    // A wrong answer beginning with a control character discards its whole line.
    // Regression guard: a discard that stopped at any code up to the line end's picked b.
    {"tab_choice_discards_line", "40\n\tb\nq\n", hours + menu + err + menu, 0},
    {"control_choice_discards_line",
     "40\n\x01"
     "a\nq\n",
     hours + menu + err + menu, 0},
    {"nul_choice_discards_line", "40\n\0c\nq\n"s, hours + menu + err + menu, 0},
    {"bad_choice_later_cycle", "40\na\n10\nx\nq\n",
     hours + menu + pay("350.000", "55.000", "295.000") + hours + menu + err + menu, 0},
    {"blank_lines_before_hours", "\n\n  \n 40\na\n",
     hours + menu + pay("350.000", "55.000", "295.000") + done, 0},
    {"rest_of_hours_line_dropped", "40 hours, 5\na\n",
     hours + menu + pay("350.000", "55.000", "295.000") + done, 0},
    {"letters_as_hours", "abc\n40\na\n",
     hours + err + hours + menu + pay("350.000", "55.000", "295.000") + done, 0},
    {"q_as_hours", "q\n40\nq\n", hours + err + hours + menu, 0},
    {"two_bad_hours_lines", "x\n.5\n40\nq\n", hours + err + hours + err + hours + menu, 0},
    {"sign_before_letter", "-x 7\n40\nq\n", hours + err + hours + menu, 0},
    // The lone sign leaves only its newline, which is the whole rest of the bad line.
    {"lone_minus_keeps_next_line", "-\n5\na\n",
     hours + err + hours + menu + pay("43.750", "6.562", "37.188") + done, 0},
    {"lone_plus_keeps_next_line", "+\n40\nq\n", hours + err + hours + menu, 0},
    // A control character cannot begin a number: the read fails there and the whole rest of
    // the line goes with it, the 5 included.
    {"control_char_before_hours_drops_line", "\x01 5\n40\na\n",
     hours + err + hours + menu + pay("350.000", "55.000", "295.000") + done, 0},
    {"nul_before_hours_drops_line",
     "\0"
     "5\n40\nq\n"s,
     hours + err + hours + menu, 0},
    // The empty choice line is the whole answer; the line after it is read as the next one.
    {"empty_choice_keeps_next_line_later_cycle", "40\na\n10\n\nd\n",
     hours + menu + pay("350.000", "55.000", "295.000") + hours + menu + err + menu +
         pay("112.000", "16.800", "95.200") + done,
     0},
};

// Figures where one single-precision step kept wider than a float moves the printed digits;
// each row's name says the step. A machine that holds results in wider registers (i386's
// x87) must round each step to float as the others do. Regression: on i386 every row printed
// other digits, 7 hours at b a tax of 9.797.
const transcript rounding[] = {
    {"tax_of_hours_times_rate", "7\nb\n", hours + menu + pay("65.310", "9.796", "55.513") + done,
     0},
    {"gross_hours_times_rate", "5\nb\n", hours + menu + pay("46.650", "6.998", "39.653") + done, 0},
    {"gross_hours_past_float", "-16793561\na\n",
     hours + menu + pay("-146943648.000", "-22041548.000", "-124902096.000") + done, 0},
    {"gross_forty_times_rate", "46\nb\n", hours + menu + pay("457.170", "76.793", "380.378") + done,
     0},
    {"tax_above_450_less_150", "1999599\nd\n",
     hours + menu + pay("33593040.000", "8398223.000", "25194816.000") + done, 0},
    {"tax_above_450_less_300", "4007704\nd\n",
     hours + menu + pay("67329200.000", "16832260.000", "50496940.000") + done, 0},
    {"net_gross_less_tax", "1\nb\n", hours + menu + pay("9.330", "1.400", "7.931") + done, 0},
};

// End of input at each read and inside each discard stops the program with no more output.
const transcript endings[] = {
    {"no_input", "", done, 0},
    {"end_in_bad_hours_line", "abc", done, 0},
    {"end_after_bad_hours_line", "abc\n", done + done, 0},
    {"end_after_lone_sign", "-", done, 0},
    {"end_after_lone_sign_line", "-\n", done + done, 0},
    {"end_after_digits", "40", hours, 0},
    {"end_in_hours_line", "40 and", hours, 0},
    {"end_at_choice", "40\n", hours + menu, 0},
    {"end_in_choice_line", "40\na", hours + menu, 0},
    {"end_in_longer_choice_line", "40\nab", hours + menu, 0},
    {"end_after_bad_choice", "40\nx\n", hours + menu + err + menu, 0},
    {"end_after_empty_choice", "40\n\n", hours + menu + err + menu, 0},
    {"end_in_quit_line", "40\nq", hours + menu, 0},
};

class payroll : public testing::TestWithParam<transcript> {};

TEST_P(payroll, transcript) { expect_transcript(PROG, GetParam()); }

INSTANTIATE_TEST_SUITE_P(pay, payroll, testing::ValuesIn(pays), rowname);
INSTANTIATE_TEST_SUITE_P(rounding, payroll, testing::ValuesIn(rounding), rowname);
INSTANTIATE_TEST_SUITE_P(dialogue, payroll, testing::ValuesIn(dialogue), rowname);
INSTANTIATE_TEST_SUITE_P(endings, payroll, testing::ValuesIn(endings), rowname);

}  // namespace
