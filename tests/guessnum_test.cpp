// Transcripts of the guessing game: the halving, the answers it takes and ignores, and the
// ways input can end in the middle of the dialogue.
#include <string>
#include <string_view>

#include "runner.h"

using namespace std::literals;

namespace {

#define INTRO                                                                                             \
  "Загадайте число 0 - 100, я буду его отгадывать\n"                      \
  "Вы должны сказать, это число меньше, больше или это оно\n" \
  "За ответ принимается только l(Меньше) b(Больше) y(Оно)\n"
#define Q(n) "Это число " #n "?\n"
#define FOUND(n, count) "Загаданное число - " #n "\t Число угадываний - " #count

constexpr transcript games[] = {
    {"think_37", "l\nb\ny\n", INTRO Q(50) Q(24) Q(37) FOUND(37, 3), 0},
    {"yes_at_once", "y\n", INTRO Q(50) FOUND(50, 1), 0},
    {"think_0", "l\nl\nl\nl\nl\ny\n", INTRO Q(50) Q(24) Q(11) Q(5) Q(2) Q(0) FOUND(0, 6), 0},
    // The bounds become 0 and -1, and truncating division gives 0 where flooring gives -1.
    {"less_than_0", "l\nl\nl\nl\nl\nl\ny\n",
     INTRO Q(50) Q(24) Q(11) Q(5) Q(2) Q(0) Q(0) FOUND(0, 7), 0},
    {"think_100", "b\nb\nb\nb\nb\nb\ny\n",
     INTRO Q(50) Q(75) Q(88) Q(94) Q(97) Q(99) Q(100) FOUND(100, 7), 0},
    {"more_than_100", "b\nb\nb\nb\nb\nb\nb\ny\n",
     INTRO Q(50) Q(75) Q(88) Q(94) Q(97) Q(99) Q(100) Q(100) FOUND(100, 8), 0},
    {"think_1", "l\nl\nl\nl\nl\nb\ny\n", INTRO Q(50) Q(24) Q(11) Q(5) Q(2) Q(0) Q(1) FOUND(1, 7),
     0},
    {"whole_words", "less\nbigger\nyes\n", INTRO Q(50) Q(24) Q(37) FOUND(37, 3), 0},
    {"capitals_ignored", "L\nB\nY\ny\n", INTRO Q(50) Q(50) Q(50) Q(50) FOUND(50, 1), 0},
    {"other_letters_ignored", " l\nx\n7\nn\nl\ny\n",
     INTRO Q(50) Q(50) Q(50) Q(50) Q(50) Q(24) FOUND(24, 2), 0},
    // The newline is the answer, so the discard takes the whole next line with it.
    {"empty_line_eats_next", "\nl\ny\n", INTRO Q(50) Q(50) FOUND(50, 1), 0},
    {"contradictions", "l\nb\nl\nb\nl\nl\nb\nl\ny\n",
     INTRO Q(50) Q(24) Q(37) Q(30) Q(33) Q(31) Q(30) Q(30) Q(30) FOUND(30, 9), 0},
    {"nul_answer_ends", "\0\n"sv, INTRO Q(50) FOUND(50, 1), 0},
    {"crlf_answer", "l\r\ny\r\n", INTRO Q(50) Q(24) FOUND(24, 2), 0},
};

// When no answer can be read the game ends without announcing a number; an answer whose
// line input cuts short still counts.
constexpr transcript endings[] = {
    {"no_input", "", INTRO Q(50), 1},
    {"end_after_answers", "l\nb\n", INTRO Q(50) Q(24) Q(37), 1},
    {"end_after_ignored", "x\n", INTRO Q(50) Q(50), 1},
    {"yes_unterminated", "y", INTRO Q(50) FOUND(50, 1), 0},
    {"yes_word_unterminated", "l\nye", INTRO Q(50) Q(24) FOUND(24, 2), 0},
    {"less_unterminated", "l", INTRO Q(50) Q(24), 1},
    {"bigger_word_unterminated", "bigg", INTRO Q(50) Q(75), 1},
    {"ignored_unterminated", "Y", INTRO Q(50) Q(50), 1},
    {"empty_line_then_end", "\n", INTRO Q(50) Q(50), 1},
    // The "yes" is discarded with the line after the empty answer, so it never counts.
    {"yes_eaten_by_empty_line", "\nyes", INTRO Q(50) Q(50), 1},
};

class guessnum : public testing::TestWithParam<transcript> {};

TEST_P(guessnum, transcript) { expect_transcript(PROG, GetParam()); }

INSTANTIATE_TEST_SUITE_P(games, guessnum, testing::ValuesIn(games), rowname);
INSTANTIATE_TEST_SUITE_P(endings, guessnum, testing::ValuesIn(endings), rowname);

}  // namespace
