// Transcripts of the guessing game: the halving, the answers it takes and ignores, and the
// ways input can end in the middle of the dialogue.
#include <string>
#include <string_view>
#include <vector>

#include "runner.h"
#include "texts.h"

namespace {

using namespace std::literals;
using namespace text::guessnum;

const transcript games[] = {
    {"think_37", "l\nb\ny\n", asks({50, 24, 37}) + found(37, 3), 0},
    {"yes_at_once", "y\n", asks({50}) + found(50, 1), 0},
    {"think_0", "l\nl\nl\nl\nl\ny\n", asks({50, 24, 11, 5, 2, 0}) + found(0, 6), 0},
    // The bounds become 0 and -1, and truncating division gives 0 where flooring gives -1.
    {"less_than_0", "l\nl\nl\nl\nl\nl\ny\n", asks({50, 24, 11, 5, 2, 0, 0}) + found(0, 7), 0},
    {"think_100", "b\nb\nb\nb\nb\nb\ny\n", asks({50, 75, 88, 94, 97, 99, 100}) + found(100, 7), 0},
    {"more_than_100", "b\nb\nb\nb\nb\nb\nb\ny\n",
     asks({50, 75, 88, 94, 97, 99, 100, 100}) + found(100, 8), 0},
    {"think_1", "l\nl\nl\nl\nl\nb\ny\n", asks({50, 24, 11, 5, 2, 0, 1}) + found(1, 7), 0},
    {"whole_words", "less\nbigger\nyes\n", asks({50, 24, 37}) + found(37, 3), 0},
    {"capitals_ignored", "L\nB\nY\ny\n", asks({50, 50, 50, 50}) + found(50, 1), 0},
    {"other_letters_ignored", " l\nx\n7\nn\nl\ny\n", asks({50, 50, 50, 50, 50, 24}) + found(24, 2),
     0},
    // Bytes past "y" in the code table are no answer either.
    {"bytes_above_y_ignored", "z\n\xff\n{\ny\n", asks({50, 50, 50, 50}) + found(50, 1), 0},
    // The newline is the answer, so the discard takes the whole next line with it.
    {"empty_line_eats_next", "\nl\ny\n", asks({50, 50}) + found(50, 1), 0},
    {"contradictions", "l\nb\nl\nb\nl\nl\nb\nl\ny\n",
     asks({50, 24, 37, 30, 33, 31, 30, 30, 30}) + found(30, 9), 0},
    {"nul_answer_ends", "\0\n"s, asks({50}) + found(50, 1), 0},
    // A NUL byte ends the game like y, whatever answers follow it.
    {"nul_answer_ends_before_more_answers", "\0\nl\ny\n"s, asks({50}) + found(50, 1), 0},
    {"crlf_answer", "l\r\ny\r\n", asks({50, 24}) + found(24, 2), 0},
};

// Only the first character of a line answers: the rest goes, up to the line end, also past
// a tab, a control byte or a NUL and the letters after them.
const transcript rests[] = {
    {"rest_after_tab", "l\tb\ny\n", asks({50, 24}) + found(24, 2), 0},
    {"rest_after_control_byte", "b\x01l y\ny\n", asks({50, 75}) + found(75, 2), 0},
    {"rest_after_nul", "l\0y\nb\ny\n"s, asks({50, 24, 37}) + found(37, 3), 0},
    {"rest_after_carriage_return", "b\rl\ny\n", asks({50, 75}) + found(75, 2), 0},
};

// When no answer can be read the game ends without announcing a number; an answer whose
// line input cuts short still counts.
const transcript endings[] = {
    {"no_input", "", asks({50}), 1},
    {"end_after_answers", "l\nb\n", asks({50, 24, 37}), 1},
    {"end_after_ignored", "x\n", asks({50, 50}), 1},
    {"yes_unterminated", "y", asks({50}) + found(50, 1), 0},
    {"yes_word_unterminated", "l\nye", asks({50, 24}) + found(24, 2), 0},
    {"less_unterminated", "l", asks({50, 24}), 1},
    {"bigger_word_unterminated", "bigg", asks({50, 75}), 1},
    {"ignored_unterminated", "Y", asks({50, 50}), 1},
    {"empty_line_then_end", "\n", asks({50, 50}), 1},
    // The "yes" is discarded with the line after the empty answer, so it never counts.
    {"yes_eaten_by_empty_line", "\nyes", asks({50, 50}), 1},
};

class guessnum : public testing::TestWithParam<transcript> {};

TEST_P(guessnum, transcript) { expect_transcript(PROG, GetParam()); }

INSTANTIATE_TEST_SUITE_P(games, guessnum, testing::ValuesIn(games), rowname);
INSTANTIATE_TEST_SUITE_P(rests, guessnum, testing::ValuesIn(rests), rowname);
INSTANTIATE_TEST_SUITE_P(endings, guessnum, testing::ValuesIn(endings), rowname);

// A write that fails when input ends: the output held until then goes out at the end, and
// its failure ends the game with status 2 and the write's reason, never with the end of
// input's status 1 and the text lost in silence. Standard output is full from the first
// byte, or takes all but the last byte of what the game prints.
struct failrow {
  std::string name;
  std::string in;
  std::string shown;  // what the game prints with room for all of it
  bool full;          // the disk is full from the first byte, else it fills at the last
};

std::vector<failrow> failrows() {
  const char *ends[] = {"no_input",          "end_after_answers",   "end_after_ignored",
                        "less_unterminated", "empty_line_then_end", "yes_unterminated"};
  std::vector<failrow> rows;
  for (std::string_view name : ends)
    for (const transcript &t : endings) {
      if (t.name != name) continue;
      rows.push_back({t.name + "_full_disk", t.in, t.out, true});
      rows.push_back({t.name + "_last_byte", t.in, t.out, false});
    }
  return rows;
}

class endfailure : public testing::TestWithParam<failrow> {};

TEST_P(endfailure, stops_with_status_2) {
  const failrow &r = GetParam();
  runopts opts;
  long room = r.full ? 0 : static_cast<long>(r.shown.size()) - 1;
  if (r.full)
    opts.out = to::path{"/dev/full"};
  else
    opts.out = to::file{room};
  outcome o = runprog(PROG, r.in, opts);
  EXPECT_EQ(o.out, r.shown.substr(0, static_cast<std::size_t>(room)));
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, std::string("guessnum: write error on standard output: ") +
                       (r.full ? "No space left on device" : "File too large") + "\n");
}

INSTANTIATE_TEST_SUITE_P(end_of_input, endfailure, testing::ValuesIn(failrows()), rowname);

}  // namespace
