// Transcript tests of the array workbench. Printed addresses differ from run to run: each
// one is checked against the index printed before it and then shown as "@".
#include <string>
#include <vector>

#include "runner.h"
#include "texts.h"
#include "workbench.h"

namespace {

using namespace text::massives;

std::string listing(const std::vector<long long> &values) {
  std::string s = listhead;
  for (size_t i = 0; i < values.size(); i++) s += listline(static_cast<long long>(i), values[i]);
  return s;
}

using row = transcript;

class massives : public testing::TestWithParam<row> {};
TEST_P(massives, transcript) { expect_transcript(PROG, GetParam(), unaddress); }

// A session that sets the size, fills the values typed on one line, and opens the selector.
// in and out carry what comes after the selector's menu; 0 and g end the session.
row selector(std::string name, const std::vector<long long> &values, std::string in,
             std::string out) {
  std::string fill, echoes;
  for (size_t i = 0; i < values.size(); i++) {
    if (i) fill += ' ';
    fill += std::to_string(values[i]);
    echoes += echo(static_cast<int>(i), values[i]);
  }
  return {name,
          "a\n" + std::to_string(values.size()) + "\nb\n" + fill + "\n\nd\n" + in + "0\n\ng\n",
          title + menu + sizedlg + menu + filldlg + echoes + menu + funcs + out + menu, 0};
}

// A session that fills size elements with 99, runs a second fill of the text typed, then
// lists the array, so elements the second fill did not touch still read 99.
row fill(std::string name, int size, std::string text, std::string out,
         const std::vector<long long> &values) {
  std::string first, echoes;
  for (int i = 0; i < size; i++) {
    first += i ? " 99" : "99";
    echoes += echo(i, 99);
  }
  return {name, "a\n" + std::to_string(size) + "\nb\n" + first + "\n\nb\n" + text + "c\ng\n",
          title + menu + sizedlg + menu + filldlg + echoes + menu + filldlg + out + menu +
              (values.empty() ? nofill : listing(values)) + menu,
          0};
}

std::vector<row> menurows() {
  return {
      {"quit", "g\n", title + menu, 0},
      {"quit_capital", "G\n", title + menu, 0},
      {"quit_without_newline_is_end_of_input", "g", title + menu, 1},
      {"end_of_input_at_menu", "", title + menu, 1},
      {"fill_before_size", "b\ng\n", title + menu + nosize + menu, 0},
      {"list_before_fill", "c\nC\ng\n", title + menu + nofill + menu + nofill + menu, 0},
      {"select_before_fill", "d\ng\n", title + menu + nofill + menu, 0},
      {"unknown_letters", "D\ne\nf\n1\n \ng\n",
       title + menu + inputerr + menu + inputerr + menu + inputerr + menu + inputerr + menu +
           inputerr + menu,
       0},
      {"only_first_character_counts", "abc\n0\ng\n", title + menu + sizedlg + menu, 0},
      {"capital_a_sets_size", "A\n0\ng\n", title + menu + sizedlg + menu, 0},
      {"empty_line_discards_the_next", "\ng\nG\n", title + menu + inputerr + menu, 0},
      {"code_4_after_letter_ends", "a\x04more\n", title + menu, 1},
      {"code_3_after_letter_ends", "g\x03\n", title + menu, 1},
      // Only codes 3 and 4 end the program from the rest of a menu line; 1 and 2 are
      // discarded like any other character, and as the menu character they are unknown.
      {"code_1_after_letter_discarded", "g\x01\n", title + menu, 0},
      {"code_2_after_letter_discarded", "b\x02x\ng\n", title + menu + nosize + menu, 0},
      {"code_1_as_menu_character", "\x01\ng\n", title + menu + inputerr + menu, 0},
      {"code_2_as_menu_character", "\x02 more\ng\n", title + menu + inputerr + menu, 0},
      {"code_4_as_menu_character", "\x04\ng\n", title + menu + inputerr + menu, 0},
      {"high_byte_as_menu_character", "\xff\ng\n", title + menu + inputerr + menu, 0},
  };
}
INSTANTIATE_TEST_SUITE_P(menu, massives, testing::ValuesIn(menurows()), rowname);

std::vector<row> sizerows() {
  const std::string start = title + menu + sizedlg;
  const std::string &err = sizeerr;
  const std::string big = toobig + err;
  return {
      // The size shows in what a fill of "g" prints before it: nothing, so list it instead.
      {"largest_size_accepted", "a\n10000\nb\ng\nc\ng\n",
       start + menu + filldlg + menu + listing(std::vector<long long>(10000, 0)) + menu, 0},
      {"too_large_then_zero", "a\n10001\n0\ng\n", start + big + menu, 0},
      {"word_rejected", "a\nabc\n0\ng\n", start + err + menu, 0},
      {"word_after_too_large_repeats_limit", "a\n20000\nabc\n0\ng\n", start + big + big + menu, 0},
      {"rest_of_line_ignored", "a\n2 7\nb\n1 2\n\nc\ng\n",
       start + menu + filldlg + echo(0, 1) + echo(1, 2) + menu + listing({1, 2}) + menu, 0},
      {"letters_after_number_ignored", "a\n2abc\nb\n1 2\n\nc\ng\n",
       start + menu + filldlg + echo(0, 1) + echo(1, 2) + menu + listing({1, 2}) + menu, 0},
      {"empty_lines_skipped", "a\n\n\n1\nb\n5\n\nc\ng\n",
       start + menu + filldlg + echo(0, 5) + menu + listing({5}) + menu, 0},
      {"zero_keeps_size", "a\n1\nb\n5\n\na\n0\nc\ng\n",
       start + menu + filldlg + echo(0, 5) + menu + sizedlg + menu + listing({5}) + menu, 0},
      {"zero_without_size", "a\n0\nb\ng\n", start + menu + nosize + menu, 0},
      {"negative_size_fills_nothing", "a\n-5\nb\n\nc\ng\n",
       start + menu + filldlg + menu + listing({}) + menu, 0},
      // A size past the 32-bit range counts as the nearest value, 2147483647 or -2147483648.
      // Regression: 4294967299 was taken for its low 32 bits, 3.
      {"size_past_range_too_large", "a\n4294967299\n3\nb\n1 2 3\n\nc\ng\n",
       start + big + menu + filldlg + echo(0, 1) + echo(1, 2) + echo(2, 3) + menu +
           listing({1, 2, 3}) + menu,
       0},
      {"size_past_64_bits_too_large", "a\n99999999999999999999\n0\ng\n", start + big + menu, 0},
      // Regression: -4294967296 was taken for 0 and left the size unset.
      {"size_below_range_negative", "a\n-4294967296\nb\n\nc\ng\n",
       start + menu + filldlg + menu + listing({}) + menu, 0},
      {"end_of_input_leaves", "a\n", start + menu, 1},
      {"end_of_input_after_rejection", "a\nx\n", start + err + menu, 1},
      {"code_4_on_rejected_line_leaves", "a\nx\x04g\n", start + menu, 0},
      {"larger_size_keeps_filled_elements", "a\n1\nb\n7\n\na\n3\nc\ng\n",
       start + menu + filldlg + echo(0, 7) + menu + sizedlg + menu + listing({7, 0, 0}) + menu, 0},
  };
}
INSTANTIATE_TEST_SUITE_P(size, massives, testing::ValuesIn(sizerows()), rowname);

std::vector<row> fillrows() {
  const std::string err = errinput;
  const std::string out = outofrange;
  const int U = 99;  // an element the second fill did not touch
  return {
      fill("three_numbers", 3, "1 2 3\n\n", echo(0, 1) + echo(1, 2) + echo(2, 3), {1, 2, 3}),
      fill("two_blanks_store_zero", 3, "1  2\n\n", echo(0, 1) + echo(1, 0) + echo(2, 2), {1, 0, 2}),
      fill("signs", 3, "-5 7 -0\n\n", echo(0, -5) + echo(1, 7) + echo(2, 0), {-5, 7, 0}),
      fill("sign_forms", 3, "0-5 --6 5-3 8\n\n", echo(0, -5) + echo(1, -6) + err + echo(2, 8),
           {-5, -6, 8}),
      fill("bad_word_retyped", 5, "1 2 x 3 4 5\n\n",
           echo(0, 1) + echo(1, 2) + err + echo(2, 3) + echo(3, 4) + echo(4, 5), {1, 2, 3, 4, 5}),
      fill("letters_inside_number", 2, "12ab34 5 6\n\n", err + echo(0, 5) + echo(1, 6), {5, 6}),
      fill("jump_forward", 5, "e3 9 8\n\n", "\n" + echo(3, 9) + echo(4, 8), {0, U, U, 9, 8}),
      fill("digits_before_jump_stay", 5, "7e2 1 2 3\n\n",
           "\n" + echo(2, 1) + echo(3, 2) + echo(4, 3), {7, U, 1, 2, 3}),
      fill("jump_back", 4, "1 2 e0 9 e3 7\n\n",
           echo(0, 1) + echo(1, 2) + "\n" + echo(0, 9) + "\n" + echo(3, 7), {9, 0, 0, 7}),
      fill("jump_out_of_range", 5, "e9 1 2 3 4 5\n\n",
           out + echo(0, 1) + echo(1, 2) + echo(2, 3) + echo(3, 4) + echo(4, 5), {1, 2, 3, 4, 5}),
      fill("jump_out_of_range_restarts_element", 4, "5e9 6 7 8 9\n\n",
           out + echo(0, 6) + echo(1, 7) + echo(2, 8) + echo(3, 9), {6, 7, 8, 9}),
      fill("jump_beyond_32_bits_out_of_range", 2, "e99999999999999999999 1 2\n\n",
           out + echo(0, 1) + echo(1, 2), {1, 2}),
      fill("jump_sign_dropped", 4, "e-2 4 5\n\n", "\n" + echo(2, 4) + echo(3, 5), {0, U, 4, 5}),
      fill("jump_to_size_ends", 5, "e5\n\n", "\n", {0, U, U, U, U}),
      fill("g_ends_early", 5, "1 2 g\n", echo(0, 1) + echo(1, 2), {1, 2, 0, U, U}),
      fill("g_keeps_digits_without_sign", 4, "-5g\n", "", {5, U, U, U}),
      fill("tab_ends_without_sign", 5, "-5\t3 4 5 6 7\n",
           echo(0, 5) + echo(1, 3) + echo(2, 4) + echo(3, 5) + echo(4, 6), {5, 3, 4, 5, 6}),
      fill("rejected_word_loses_sign", 5, "-5x 3 4 5 6 7\n\n",
           err + echo(0, 3) + echo(1, 4) + echo(2, 5) + echo(3, 6) + echo(4, 7), {3, 4, 5, 6, 7}),
      fill("carriage_return_stores_zero", 5, "1 2\r\n3 4\n\n",
           echo(0, 1) + echo(1, 2) + echo(2, 0) + echo(3, 3) + echo(4, 4), {1, 2, 0, 3, 4}),
      fill("wraps_in_32_bits", 5, "3000000000 1 2 3 4\n\n",
           echo(0, -1294967296) + echo(1, 1) + echo(2, 2) + echo(3, 3) + echo(4, 4),
           {-1294967296, 1, 2, 3, 4}),
      fill("code_3_aborts", 5, "1 2 3\x03 4\n", echo(0, 1) + echo(1, 2), {}),
      fill("code_4_separates", 5, "1 2 3\x04 4 5\n",
           echo(0, 1) + echo(1, 2) + echo(2, 3) + echo(3, 0) + echo(4, 4), {1, 2, 3, 0, 4}),
      fill("high_bytes_rejected", 2, "\x80\xff 1 2\n\n", err + echo(0, 1) + echo(1, 2), {1, 2}),
      fill("code_0_separates", 2,
           std::string("1\0"
                       "2\n\n",
                       5),
           echo(0, 1) + echo(1, 2), {1, 2}),
      fill("code_3_discarded_in_rejected_word", 2, "x\x03y 1 2\n\n", err + echo(0, 1) + echo(1, 2),
           {1, 2}),
      fill("code_4_ends_rejected_word", 2,
           "x\x04"
           "1 2\n\n",
           err + echo(0, 1) + echo(1, 2), {1, 2}),
      // A rejected jump word goes on one element before where the jump led, never below 0.
      fill("rejected_jump_steps_back", 5, "e2x 7 8 9 1\n\n",
           "\n" + err + echo(1, 7) + echo(2, 8) + echo(3, 9) + echo(4, 1), {0, 7, 8, 9, 1}),
      fill("rejected_jump_out_of_range_steps_back", 3, "1 e9x 5 6 7\n\n",
           echo(0, 1) + out + err + echo(0, 5) + echo(1, 6) + echo(2, 7), {5, 6, 7}),
      fill("rejected_jump_never_below_zero", 2, "e0x 1 2\n\n", "\n" + err + echo(0, 1) + echo(1, 2),
           {1, 2}),
      fill("abort_clears_filled", 2, "\x03\n", "", {}),
      // Past the largest size a jump only has to stay too big, never come down to the size.
      {"jump_far_past_largest_size", "a\n10000\nb\ne100000 g\ng\n",
       title + menu + sizedlg + menu + filldlg + outofrange + menu, 0},
      {"jump_to_largest_size_ends_fill", "a\n10000\nb\ne10000 g\ng\n",
       title + menu + sizedlg + menu + filldlg + "\n" + menu, 0},
      fill("jump_of_several_digits", 15, "e12 7 8 9\n\n",
           "\n" + echo(12, 7) + echo(13, 8) + echo(14, 9),
           {0, U, U, U, U, U, U, U, U, U, U, U, 7, 8, 9}),
      // A "-" after the digits of a jump ends the word, which is then rejected.
      fill("minus_after_jump_digits", 15, "e12-3 7 8 9 1\n\n",
           "\n" + err + echo(11, 7) + echo(12, 8) + echo(13, 9) + echo(14, 1),
           {0, U, U, U, U, U, U, U, U, U, U, 7, 8, 9, 1}),
      // However large the digits before it, a "-" after them rejects the word.
      fill("minus_after_number_past_31_bits", 2, "3000000000-1 5 6\n\n",
           err + echo(0, 5) + echo(1, 6), {5, 6}),
      fill("minus_after_number_past_32_bits", 2, "99999999999-1 5 6\n\n",
           err + echo(0, 5) + echo(1, 6), {5, 6}),
  };
}
INSTANTIATE_TEST_SUITE_P(fill, massives, testing::ValuesIn(fillrows()), rowname);

// End of input inside each dialogue unwinds to the menu, which ends with status 1.
std::vector<row> endrows() {
  const std::string filled2 =
      title + menu + sizedlg + menu + filldlg + echo(0, 1) + echo(1, 2) + menu + funcs;
  const std::string head = "a\n2\nb\n1 2\n\nd\n";
  const std::string &in = again;
  return {
      {"fill_without_newline", "a\n3\nb\n1 2 3",
       title + menu + sizedlg + menu + filldlg + echo(0, 1) + echo(1, 2) + menu, 1},
      {"fill_then_end", "a\n3\nb\n1 2 3\n",
       title + menu + sizedlg + menu + filldlg + echo(0, 1) + echo(1, 2) + echo(2, 3) + menu, 1},
      {"selector", head, filled2 + menu, 1},
      {"selector_number_without_newline", head + "1", filled2 + menu, 1},
      {"range_prompt", head + "2\n", filled2 + maxrange + in + menu, 1},
      {"range_pair_without_newline", head + "2\n0 1", filled2 + maxrange + in + menu, 1},
      {"threshold_prompt", head + "4\n", filled2 + threshold + in + menu, 1},
      {"multiples_prompt", head + "14\n", filled2 + multiples + in + menu, 1},
      {"filter_prompt", head + "19\nx\n", filled2 + lowerk + in + menu, 1},
      {"code_4_after_number_leaves_selector", head + "1\x04\ng\n", filled2 + menu, 0},
      {"code_3_after_range_ends_operation", head + "2\n0 1\x03\n0\n\ng\n",
       filled2 + maxrange + in + menu, 0},
      // The number of a function that reads more, cut short by the end of input: the
      // selector's discard meets the end and leaves before the function runs.
      {"selector_reading_function_without_newline", head + "4", filled2 + menu, 1},
      {"threshold_without_newline", head + "4\n3", filled2 + threshold + in + menu, 1},
      {"multiples_k_without_newline", head + "14\n1", filled2 + multiples + in + menu, 1},
      {"filter_k_without_newline", head + "19\n5", filled2 + lowerk + in + menu, 1},
      // One number of the pair, then the end: it is judged with the other still at 0.
      {"range_one_number_then_end", head + "2\n1", filled2 + maxrange + order + in + menu, 1},
  };
}
INSTANTIATE_TEST_SUITE_P(end, massives, testing::ValuesIn(endrows()), rowname);

std::vector<row> selectorrows() {
  const std::string &in = again;
  return {
      selector("only_first_number_counts", {5, 1, 9}, "3 5\n0 2\n",
               minrange + smallest(0, 2, 1) + in),
      selector("letters_after_number", {5, 1, 9}, "1x\n", extremes + bounds(9, 1) + in),
      selector("invalid_numbers", {1}, "31\n-1\n", invalid(31) + in + invalid(-1) + in),
      selector("empty_lines_skipped", {1}, "\n\n31\n", invalid(31) + in),
      // Regression: 4294967298 ran function 2, its low 32 bits, and -4294967296 left.
      selector("function_number_past_range", {1}, "4294967298\n-4294967296\n",
               invalid(2147483647) + in + invalid(-2147483648) + in),
      // A word leaves the selector; the menu's discard takes the rest of its line, so the
      // zero and the empty line that end every session are read at the main menu.
      {"word_leaves_selector", "a\n1\nb\n4\n\nd\nq\nc\ng\n",
       title + menu + sizedlg + menu + filldlg + echo(0, 4) + menu + funcs + menu + listing({4}) +
           menu,
       0},
      {"zero_discards_next_line", "a\n1\nb\n4\n\nd\n0\nc\ng\n",
       title + menu + sizedlg + menu + filldlg + echo(0, 4) + menu + funcs + menu, 0},
      {"reenter_selector", "a\n1\nb\n4\n\nd\n0\n\nd\n1\n0\n\ng\n",
       title + menu + sizedlg + menu + filldlg + echo(0, 4) + menu + funcs + menu + funcs +
           extremes + bounds(4, 4) + in + menu,
       0},
  };
}
INSTANTIATE_TEST_SUITE_P(selector, massives, testing::ValuesIn(selectorrows()), rowname);

std::vector<row> rangerows() {
  const std::string &in = again;
  const std::string over5 = overmax(5);
  return {
      selector("f1_extremes", {3, -7, 12, 0}, "1\n", extremes + bounds(12, -7) + in),
      selector("f2_max", {5, 1, 9}, "2\n0 2\n", maxrange + largest(0, 2, 9) + in),
      selector("f3_min", {5, 1, 9}, "3\n0 2\n", minrange + smallest(0, 2, 1) + in),
      selector("f2_one_element", {-4}, "2\n0 0\n", maxrange + largest(0, 0, -4) + in),
      selector("range_on_two_lines", {1, 2, 3, 4, 5}, "10\n1\n3\n",
               sumrange + rangesum(1, 3, 9) + in),
      selector("range_rest_of_line_ignored", {1, 2, 3, 4, 5}, "10\n1 3 9 x\n",
               sumrange + rangesum(1, 3, 9) + in),
      selector("upper_equal_size_silent", {1, 2, 3, 4, 5}, "10\n0 5\n0 0\n",
               sumrange + in + rangesum(0, 0, 1) + in),
      selector("both_bounds_wrong", {1, 2, 3, 4, 5}, "10\n-1 7\n0 0\n",
               sumrange + below0 + over5 + in + rangesum(0, 0, 1) + in),
      selector("lower_above_upper", {1, 2, 3, 4, 5}, "10\n3 1\n0 0\n",
               sumrange + order + in + rangesum(0, 0, 1) + in),
      selector("both_above_size", {1, 2, 3, 4, 5}, "10\n7 8\n0 0\n",
               sumrange + over5 + in + rangesum(0, 0, 1) + in),
      selector("lower_at_size", {1, 2, 3, 4, 5}, "10\n6 5\n0 0\n",
               sumrange + order + in + rangesum(0, 0, 1) + in),
      selector("word_in_range_keeps_stored", {1, 2, 3, 4, 5}, "10\n-3 x\n0 0\n",
               sumrange + below0 + in + rangesum(0, 0, 1) + in),
      selector("f3_retry_without_prompt", {1, 2, 3, 4, 5}, "3\n3 1\n1 2\n",
               minrange + order + smallest(1, 2, 2) + in),
      selector("f16_sum", {1, 2, 3}, "16\n0 2\n", sumrange + rangesum(0, 2, 6) + in),
      selector("sum_wraps", {2147483647, 1}, "10\n0 1\n",
               sumrange + rangesum(0, 1, -2147483648) + in),
      selector("f11_mean_truncates", {-3, -4}, "11\n0 1\n", meanrange + rangemean(0, 1, -3) + in),
      selector("f12_mean", {1, 2, 3, 10}, "12\n0 3\n", meanrange + rangemean(0, 3, 4) + in),
      selector("f17_upper_excluded", {1, 2, 3, 4, 5}, "17\n1 3\n",
               betweenrange + idx(1) + idx(2) + in),
      selector("f17_equal_bounds", {1, 2, 3, 4, 5}, "17\n2 2\n", betweenrange + in),
      selector("f18_upper_not_examined", {5, 1, 9}, "18\n0 2\n", diffrange + spread(1, 5, 4) + in),
      selector("f18_single_index", {5, 1, 9}, "18\n2 2\n", diffrange + spread(9, 9, 0) + in),
      selector("f18_difference_wraps", {-2147483648, 2147483647, 0}, "18\n0 2\n",
               diffrange + spread(-2147483648, 2147483647, -1) + in),
      selector("f4_above", {3, 9, -2, 10}, "4\n3\n", threshold + idx(1) + idx(3) + in),
      selector("f4_none_found", {3, 9}, "4\n9\n", threshold + notabove(9) + in),
      selector("f5_below_after_words", {3, 9, -2}, "5\nx\n\ny 4\n4 zz\n",
               lowthreshold + idx(0) + idx(2) + in),
      selector("f5_equal_is_not_below", {3, 9, -2}, "5\n3\n", lowthreshold + idx(2) + in),
      selector("f5_none_found", {3, 9}, "5\n-100\n", lowthreshold + notbelow(-100) + in),
      selector("f13_indices_between_extremes", {3, -1, 2}, "13\n",
               extremes + idx(-1) + idx(0) + idx(1) + idx(2) + in),
      selector("f13_all_equal", {4, 4}, "13\n", extremes + in),
      // The first read of a pair that stores one number judges the other as 0.
      selector("range_second_number_missing", {1, 2, 3, 4, 5}, "10\n3 x\n0 0\n",
               sumrange + order + in + rangesum(0, 0, 1) + in),
      selector("range_first_number_missing", {1, 2, 3, 4, 5}, "10\nx 3\n0 0\n",
               sumrange + in + rangesum(0, 0, 1) + in),
      // A sign alone is no number, although numbers follow it: the pair is asked again.
      selector("range_minus_alone_before_pair", {1, 2, 3, 4, 5}, "10\n- 1 3\n0 0\n",
               sumrange + in + rangesum(0, 0, 1) + in),
      selector("range_plus_alone_before_pair", {1, 2, 3, 4, 5}, "10\n+ 1 3\n0 0\n",
               sumrange + in + rangesum(0, 0, 1) + in),
      selector("range_minus_alone_as_upper", {1, 2, 3, 4, 5}, "10\n1 - 3\n0 0\n",
               sumrange + order + in + rangesum(0, 0, 1) + in),
      // A pair of one number is rejected even where the other's old value would pass.
      selector("range_one_number_rejected_though_valid", {1, 2, 3, 4, 5}, "10\n0 x\n1 2\n",
               sumrange + in + rangesum(1, 2, 5) + in),
      // Range ends past the 32-bit range count as the nearest value.
      // Regression: 4294967296 and -4294967296 were taken for 0 and accepted.
      selector("range_upper_past_range", {1, 2, 3, 4, 5}, "10\n0 4294967296\n0 0\n",
               sumrange + over5 + in + rangesum(0, 0, 1) + in),
      selector("range_lower_below_range", {1, 2, 3, 4, 5}, "10\n-4294967296 0\n0 0\n",
               sumrange + below0 + in + rangesum(0, 0, 1) + in),
      // Regression: -4294967296 was taken for 0, above which only 3 lies.
      selector("f4_threshold_below_range", {3, -9}, "4\n-4294967296\n",
               threshold + idx(0) + idx(1) + in),
  };
}
INSTANTIATE_TEST_SUITE_P(range, massives, testing::ValuesIn(rangerows()), rowname);

std::vector<row> findrows() {
  const std::string &in = again;
  const std::string lower = lowerk;
  const std::string higher = higherk;
  return {
      selector("f6_last_positive", {3, -1, 0}, "6\n", lastpos + telem(0, 3) + in),
      selector("f8_last_positive", {3, 8, -1}, "8\n", lastpos + telem(1, 8) + in),
      selector("f7_none_negative", {3, 5}, "7\n", noneg + in),
      selector("f9_last_negative", {-4, 2, -6}, "9\n", lastneg + elem(2, -6) + in),
      selector("f6_none_positive", {0, -3}, "6\n", nopos + in),
      selector("f14_k_must_be_below_size", {3, 4, -9, 0}, "14\n4\n3\n",
               multiples + shood(4) + elem(0, 3) + elem(2, -9) + elem(3, 0) + modules(3) + in),
      selector("f14_word_after_large_k_warns_again", {3, 4}, "14\n7\nx\n1\n",
               multiples + shood(2) + shood(2) + elem(0, 3) + elem(1, 4) + modules(2) + in),
      selector("f14_negative_k", {3, 4, -9, 0}, "14\n-3\n",
               multiples + elem(0, 3) + elem(2, -9) + elem(3, 0) + modules(3) + in),
      selector("f14_zero_k_matches_zero", {3, 0, 5}, "14\n0\n",
               multiples + elem(1, 0) + modules(1) + in),
      // Regression guard: negative elements are no multiples of 0.
      selector("f14_zero_k_skips_negatives", {-3, 0, -5, 0}, "14\n0\n",
               multiples + elem(1, 0) + elem(3, 0) + modules(2) + in),
      // Thresholds past the 32-bit range count as the nearest value.
      // Regression: 4294967297 was taken for 1 and accepted below the size.
      selector("f14_k_past_range_too_large", {3, 4, 6}, "14\n4294967297\n2\n",
               multiples + shood(3) + elem(1, 4) + elem(2, 6) + modules(2) + in),
      // Regression: 4294967296 was taken for 0, below which no element lies.
      selector("f19_k_past_range", {1, 5, 3}, "19\n4294967296\n",
               lower + elem(0, 1) + elem(1, 5) + elem(2, 3) + in),
      selector("f14_minus_one_takes_least_value", {-2147483648, 7}, "14\n-1\n",
               multiples + elem(0, -2147483648) + elem(1, 7) + modules(2) + in),
      selector("f15_pairs", {5, 7, 5, 7}, "15\n", pairline(1, 3) + in),
      selector("f15_nearest_partner", {1, 2, 1}, "15\n", pairline(0, 2) + in),
      selector("f15_last_first_index", {4, 4, 4}, "15\n", pairline(1, 2) + in),
      selector("f15_none", {1, 2, 3}, "15\n", nopair + in),
      selector("f15_single", {1}, "15\n", nopair + in),
      // The word before the elements, which holds 1 after a fill, is no partner of element 0.
      selector("f15_word_before_array_no_partner", {1, 2}, "15\n", nopair + in),
      selector("f15_last_pair", {1, 2, 3, 3}, "15\n", pairline(2, 3) + in),
      selector("f6_one_element", {5}, "6\n", lastpos + telem(0, 5) + in),
      selector("f7_one_element", {-5}, "7\n", lastneg + elem(0, -5) + in),
      selector("f8_one_element_none", {-5}, "8\n", nopos + in),
      selector("f9_one_element_none", {5}, "9\n", noneg + in),
      selector("f9_first_element", {-5, 0, 7}, "9\n", lastneg + elem(0, -5) + in),
      selector("f6_last_positive_is_1", {5, 1, 0, -3}, "6\n", lastpos + telem(1, 1) + in),
      selector("f7_last_negative_is_minus_1", {-5, -1, 0, 3}, "7\n", lastneg + elem(1, -1) + in),
      // The threshold of 6 to 9 is 0, never the mean: a mean of 5 would pick index 0 here.
      selector("f8_small_positive_after_large", {9, 1}, "8\n", lastpos + telem(1, 1) + in),
      selector("f9_small_negative_after_large", {-9, -1}, "9\n", lastneg + elem(1, -1) + in),
      // k holds 0 until a number is read, and 0 is below the size 1: no warning.
      selector("f14_word_first_on_one_element", {5}, "14\nx\n-1\n",
               multiples + elem(0, 5) + modules(1) + in),
      // The mean of one element is that element, so nothing lies above or below it.
      selector("f26_one_element_is_its_mean", {5}, "26\n", meanask + in),
      selector("f25_one_negative_element_is_its_mean", {-5}, "25\n", meanask + in),
      selector("f29_one_element_sum_below_mean", {5}, "29\n", meanask + summ(0) + in),
      selector("f14_k_2_over_odd", {3, 5, 7}, "14\n2\n", multiples + modules(0) + in),
      selector("f14_negative_elements", {-4, -3, 6}, "14\n2\n",
               multiples + elem(0, -4) + elem(2, 6) + modules(2) + in),
      selector("f19_strictly_below", {1, 5, 3}, "19\n3\n", lower + elem(0, 1) + in),
      selector("f23_below_after_word", {1, 5, 3}, "23\nx\n4\n",
               lower + elem(0, 1) + elem(2, 3) + in),
      selector("f21_sum_none", {4, 5}, "21\n1\n", lower + summ(0) + in),
      selector("f20_above", {1, 5, 3}, "20\n1\n", higher + elem(1, 5) + elem(2, 3) + in),
      selector("f24_above", {1, 5, 3}, "24\n4\n", higher + elem(1, 5) + in),
      selector("f22_sum_above_wraps", {2147483647, 2, 0}, "22\n0\n",
               higher + summ(-2147483647) + in),
      selector("f25_below_mean", {1, 2}, "25\n", meanask + in),
      selector("f26_above_mean", {1, 2}, "26\n", meanask + elem(1, 2) + in),
      selector("f27_mean_truncates_toward_zero", {-1, -2}, "27\n", meanask + elem(1, -2) + in),
      selector("f28_above_negative_mean", {-1, -2}, "28\n", meanask + in),
      selector("f29_sum_below_mean", {1, 2, 3, 10}, "29\n", meanask + summ(6) + in),
      selector("f30_sum_above_mean", {1, 2, 3, 10}, "30\n", meanask + summ(10) + in),
      selector("mean_of_wrapped_sum", {2147483647, 1}, "30\n", meanask + summ(-2147483648) + in),
  };
}
INSTANTIATE_TEST_SUITE_P(find, massives, testing::ValuesIn(findrows()), rowname);

// A size below 1 reaches the operations too: nothing is listed or summed, every range is
// refused, and the extremes fall back to element 0.
std::vector<row> negativerows() {
  const std::string start =
      title + menu + sizedlg + menu + filldlg + echo(0, 6) + menu + sizedlg + menu + filldlg + menu;
  const std::string head = "a\n1\nb\n6\n\na\n-2147483648\nb\n\n";
  const std::string &in = again;
  return {
      {"least_size_lists_nothing", head + "c\ng\n", start + listing({}) + menu, 0},
      // Regression: the backward search once computed size - 1 for the least size, which
      // overflows.
      {"least_size_backward_search_overflowed",
       head + "d\n1\n13\n6\n7\n15\n4\n0\n5\n0\n19\n0\n21\n0\n29\n30\n10\n0 0\nx\n",
       start + funcs + extremes + bounds(6, 6) + in + extremes + in + nopos + in + noneg + in +
           nopair + in + threshold + notabove(0) + in + lowthreshold + notbelow(0) + in + lowerk +
           in + lowerk + summ(0) + in + meanask + summ(0) + in + meanask + summ(0) + in + sumrange +
           overmax(-2147483648) + in +
           // The word and then the end of input are judged on the pair 0 0 read before them.
           overmax(-2147483648) + in + overmax(-2147483648) + in + menu,
       1},
      {"negative_size_multiples_refuse_k", head + "d\n14\n-1\n0\n\n",
       start + funcs + multiples + shood(-2147483648) + shood(-2147483648) + shood(-2147483648) +
           in + menu,
       1},
  };
}
INSTANTIATE_TEST_SUITE_P(negative, massives, testing::ValuesIn(negativerows()), rowname);

// After a fill of four elements the size goes down to three: the fourth element, 100,
// takes part in nothing, not in the mean either (2, not 26).
row shrunk(std::string name, std::string in, std::string out) {
  return {name, "a\n4\nb\n1 2 3 100\n\na\n3\nd\n" + in + "0\n\ng\n",
          title + menu + sizedlg + menu + filldlg + echo(0, 1) + echo(1, 2) + echo(2, 3) +
              echo(3, 100) + menu + sizedlg + menu + funcs + out + menu,
          0};
}

std::vector<row> shrunkrows() {
  const std::string &in = again;
  return {
      shrunk("extremes", "1\n", extremes + bounds(3, 1) + in),
      shrunk("last_positive", "6\n", lastpos + telem(2, 3) + in),
      shrunk("below_mean", "25\n", meanask + elem(0, 1) + in),
      shrunk("above_mean", "26\n", meanask + elem(2, 3) + in),
      shrunk("indices_below_mean", "27\n", meanask + elem(0, 1) + in),
      shrunk("indices_above_mean", "28\n", meanask + elem(2, 3) + in),
      shrunk("sum_below_mean", "29\n", meanask + summ(1) + in),
      shrunk("sum_above_mean", "30\n", meanask + summ(3) + in),
      shrunk("no_equal_pair", "15\n", nopair + in),
  };
}
INSTANTIATE_TEST_SUITE_P(shrunk, massives, testing::ValuesIn(shrunkrows()), rowname);

// Every function that reads a range asks again after a rejected pair with "Input: ",
// except function 3, which waits without a prompt.
std::vector<row> retryrows() {
  const std::string &in = again;
  struct retry {
    const char *name;
    const char *fn;
    std::string heading;  // the heading and the prompt of the range
    std::string result;   // for the range 1 to 2 of 10, 20, 30
  };
  const retry retries[] = {
      {"f2", "2", maxrange, largest(1, 2, 30)},      {"f10", "10", sumrange, rangesum(1, 2, 50)},
      {"f11", "11", meanrange, rangemean(1, 2, 25)}, {"f12", "12", meanrange, rangemean(1, 2, 25)},
      {"f16", "16", sumrange, rangesum(1, 2, 50)},   {"f17", "17", betweenrange, idx(1)},
      {"f18", "18", diffrange, spread(20, 20, 0)},
  };
  std::vector<row> rows;
  for (const retry &r : retries)
    rows.push_back(selector(std::string(r.name) + "_prompts_again", {10, 20, 30},
                            std::string(r.fn) + "\n2 1\n1 2\n",
                            r.heading + order + in + r.result + in));
  rows.push_back(selector("f3_waits_without_prompt", {10, 20, 30}, "3\n2 1\n1 2\n",
                          minrange + order + smallest(1, 2, 20) + in));
  return rows;
}
INSTANTIATE_TEST_SUITE_P(retry, massives, testing::ValuesIn(retryrows()), rowname);

// Whole sessions: size, a fill with an error and a jump back, the listing, several
// functions in a row, leaving the selector and coming back to it.
std::vector<row> sessionrows() {
  const std::string &in = again;
  return {
      {"size_fill_list_query",
       "a\n20000\n4\nb\n1 2 x 3 e0 8 4 6 5\n\nc\nd\n2\n0 3\n11\n3 0\n1 3\n6\n0\n\nd\n15\n0\n\ng\n",
       title + menu + sizedlg + toobig + sizeerr + menu + filldlg + echo(0, 1) + echo(1, 2) +
           errinput + echo(2, 3) + "\n" + echo(0, 8) + echo(1, 4) + echo(2, 6) + echo(3, 5) + menu +
           listing({8, 4, 6, 5}) + menu + funcs + maxrange + largest(0, 3, 8) + in + meanrange +
           order + in + rangemean(1, 3, 5) + in + lastpos + telem(3, 5) + in + menu + funcs +
           nopair + in + menu,
       0},
      {"refill_after_abort_and_resize", "a\n2\nb\n1 2\n\nb\n5\x03\nd\nb\n3 g\na\n3\nc\ng\n",
       title + menu + sizedlg + menu + filldlg + echo(0, 1) + echo(1, 2) + menu + filldlg + menu +
           nofill + menu + filldlg + echo(0, 3) + menu + sizedlg + menu + listing({3, 0, 0}) + menu,
       0},
  };
}
INSTANTIATE_TEST_SUITE_P(session, massives, testing::ValuesIn(sessionrows()), rowname);

}  // namespace
