#include "runner.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

#define HEAD "count ei:\n"

class countei : public testing::TestWithParam<transcript> {};

TEST_P(countei, transcript) { expect_transcript(PROG, GetParam()); }

const transcript rows[] = {
    {"one_pair", "ei#", HEAD "count: 1", 0},
    {"pairs_in_a_row", "eiei#", HEAD "count: 2", 0},
    {"double_e", "eei#", HEAD "count: 1", 0},
    {"double_i", "eii#", HEAD "count: 1", 0},
    {"reversed", "ie#", HEAD "count: 0", 0},
    {"blank_between", "e i#", HEAD "count: 0", 0},
    {"newline_between", "e\ni#", HEAD "count: 0", 0},
    {"upper_case", "EI Ei eI ei#", HEAD "count: 1", 0},
    {"words", "receive their deceit#", HEAD "count: 3", 0},
    {"pair_across_lines", "the\nreceipt\nof ei\n#\n", HEAD "count: 2", 0},
    {"text_ends_at_first_hash", "iei#x ei#", HEAD "count: 1", 0},
    {"hash_breaks_pair", "e#i", HEAD "count: 0", 0},
    {"hash_only", "#", HEAD "count: 0", 0},
    {"lone_i", "i#", HEAD "count: 0", 0},
    // A byte of value 255 is a character like any other, not the end of input.
    {"byte_255_is_a_character",
     "\xff"
     "ei\xff"
     "ei#",
     HEAD "count: 2", 0},
    {"nul_between", std::string_view("e\0i#", 4), HEAD "count: 0", 0},
    // End of input ends the text as a "#" would.
    {"end_without_hash", "eiei", HEAD "count: 2", 0},
    {"end_after_e", "ei e", HEAD "count: 1", 0},
    {"empty_input", "", HEAD "count: 0", 0},
};
INSTANTIATE_TEST_SUITE_P(rows, countei, testing::ValuesIn(rows), rowname);

// Texts longer than one read, with the pair or the "#" just past 64 KiB and 128 KiB, where
// a read of a pipe ends.
struct longcase {
  const char *name;
  std::string in;
  std::string out;
};
void PrintTo(const longcase &c, std::ostream *os) { *os << c.name; }

std::vector<longcase> longcases() {
  std::string x(65535, 'x');
  return {
      {"pair_across_64k", x + "ei#", HEAD "count: 1"},
      {"hash_at_64k", x + "e#i", HEAD "count: 0"},
      {"pairs_in_a_long_text",
       [] {
         std::string s;
         for (int i = 0; i < 150000; i++) s += "ei ";
         return s + "#ei";
       }(),
       HEAD "count: 150000"},
      {"long_text_without_hash", x + x + "eiei", HEAD "count: 2"},
  };
}

class longtext : public testing::TestWithParam<longcase> {};
TEST_P(longtext, counts) {
  outcome r = runprog(PROG, GetParam().in);
  EXPECT_FALSE(r.timedout);
  EXPECT_EQ(r.out, GetParam().out);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}
INSTANTIATE_TEST_SUITE_P(long, longtext, testing::ValuesIn(longcases()),
                         [](const testing::TestParamInfo<longcase> &i) { return i.param.name; });

}  // namespace
