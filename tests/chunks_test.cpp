// Input that arrives in pieces, as it does from a terminal or a slow pipe: every program
// answers exactly as when the whole input comes at once, and the digraph counter ends at
// the "#" without waiting for, or counting, what comes in a later read.
#include <string>
#include <vector>

#include "coverage.h"
#include "runner.h"
#include "texts.h"

namespace {

using ::PrintTo;
using namespace text::massives;
namespace guessnum = text::guessnum;
namespace payroll = text::payroll;
namespace powcalc = text::powcalc;
namespace tobase = text::tobase;
namespace evenodd = text::evenodd;
using text::countei::count;

struct chunkrow {
  std::string name;  // the program, then what the row does
  const char *prog;
  feed in;  // each chunk in a read of its own
  std::string out;
  int status;
};

// A row of prog whose input arrives in the pieces given, each in a read of its own.
chunkrow pieces(const char *prog, const char *what, std::vector<std::string> chunks,
                std::string out, int status) {
  return {std::string(prog) + "_" + what, prog, chunks, out, status};
}

const std::vector<chunkrow> rows = {
    pieces("countei", "one_byte_per_read", {"r", "e", "i", "#"}, count(1), 0),
    pieces("countei", "pair_across_reads", {"e", "i#"}, count(1), 0),
    pieces("countei", "pairs_across_several_reads", {"ei", "e", "ie", "i", "#"}, count(3), 0),
    pieces("countei", "text_after_hash_in_later_read", {"ei#", "eiei#"}, count(1), 0),
    pieces("countei", "hash_alone_in_a_read", {"ei", "#", "ei"}, count(1), 0),
    // A short read leaves the bytes of a longer one behind it in the buffer: they are no
    // part of the text.
    pieces("countei", "stale_bytes_of_an_earlier_read", {"abi", "xe", "#"}, count(0), 0),
    pieces("countei", "end_without_hash", {"e", "i", "e"}, count(1), 0),
    pieces("massives", "fill_and_range",
           {"a\n", "2", "\n", "b\n", "1 ", "2\n", "\n", "d\n", "2\n", "0 ", "1\n", "0\n", "\n", "g",
            "\n"},
           title + menu + sizedlg + menu + filldlg + echo(0, 1) + echo(1, 2) + menu + funcs +
               maxrange + "Max massive int betveen [0] and [1] is 2.\n\nInput: " + menu,
           0),
    pieces("guessnum", "answers_split_in_lines", {"l", "ess\n", "b", "\n", "y"},
           guessnum::asks({50, 24, 37}) + guessnum::found(37, 3), 0),
    pieces("payroll", "hours_and_choice_split", {"4", "0\n", "a", "\n", "1", "0\n", "q", "\n"},
           payroll::hours + payroll::menu + payroll::pay("350.000", "55.000", "295.000") +
               payroll::hours + payroll::menu,
           0),
    pieces("powcalc", "pairs_split_in_numbers", {"2", " 1", "0\n", "0 ", "0\n", "q\n"},
           powcalc::head + powcalc::said("2.00 в степени 10 равно 1024.000000") + powcalc::refuse,
           0),
    pieces("tobase", "pair_split_in_numbers", {"1", "0 ", "2", "\n", "q\n"},
           tobase::head + tobase::digits("1010"), 0),
    pieces("primes", "number_split", {"1", "0", "\n"}, text::primes::head + "7\t5\t3\t2\t", 0),
    pieces("evenodd", "numbers_split", {"1\n", "2", "\n", "-", "3\n", "0\n"},
           evenodd::asks(4) + evenodd::even(1, 2, 2) + evenodd::odd(2, -2, -1), 0),
};

class chunks : public testing::TestWithParam<chunkrow> {};

TEST_P(chunks, same_as_whole) {
  const chunkrow &r = GetParam();
  expect_outcome(runfeed(progpath(r.prog), r.in, {.in = from::fed{.apart = true}}), r.out,
                 r.status);
}

INSTANTIATE_TEST_SUITE_P(pieces, chunks, testing::ValuesIn(rows), rowname);

TEST(chunks, rows_for_every_program_that_reads) {
  EXPECT_EQ(uncovered(rows, &chunkrow::prog, takes::readers), "");
}

// The counter ends at the "#" while text keeps coming for ever after it.
TEST(chunks, countei_ends_at_hash_of_endless_text) {
  runopts opts{.in = from::fed{.apart = true, .endless = "ei"}};
  expect_outcome(runfeed(progpath("countei"), {"e", "i#"}, opts), count(1), 0);
}

}  // namespace
