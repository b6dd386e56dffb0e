// Transcripts of the digraph counter: pairs, what breaks them, the "#" that ends the text,
// and texts longer than one read.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runner.h"
#include "texts.h"

namespace {

using namespace std::literals;
using ::PrintTo;
using namespace text::countei;

class countei : public testing::TestWithParam<transcript> {};

TEST_P(countei, transcript) { expect_transcript(PROG, GetParam()); }

const transcript rows[] = {
    {"one_pair", "ei#", count(1), 0},
    {"pairs_in_a_row", "eiei#", count(2), 0},
    {"double_e", "eei#", count(1), 0},
    {"double_i", "eii#", count(1), 0},
    {"reversed", "ie#", count(0), 0},
    {"blank_between", "e i#", count(0), 0},
    {"newline_between", "e\ni#", count(0), 0},
    {"upper_case", "EI Ei eI ei#", count(1), 0},
    {"words", "receive their deceit#", count(3), 0},
    {"pair_across_lines", "the\nreceipt\nof ei\n#\n", count(2), 0},
    {"text_ends_at_first_hash", "iei#x ei#", count(1), 0},
    {"hash_breaks_pair", "e#i", count(0), 0},
    {"hash_only", "#", count(0), 0},
    {"lone_i", "i#", count(0), 0},
    // A byte of value 255 is a character like any other, not the end of input.
    {"byte_255_is_a_character",
     "\xff"
     "ei\xff"
     "ei#",
     count(2), 0},
    {"nul_between", "e\0i#"s, count(0), 0},
    // End of input ends the text as a "#" would.
    {"end_without_hash", "eiei", count(2), 0},
    {"end_after_e", "ei e", count(1), 0},
    {"empty_input", "", count(0), 0},
};
INSTANTIATE_TEST_SUITE_P(rows, countei, testing::ValuesIn(rows), rowname);

// Texts longer than one read, with the pair or the "#" just past 64 KiB and 128 KiB, where
// a read of a pipe ends.
std::vector<transcript> longrows() {
  std::string x(65535, 'x');
  std::string pairs;
  for (int i = 0; i < 150000; i++) pairs += "ei ";
  return {
      {"pair_across_64k", x + "ei#", count(1), 0},
      {"hash_at_64k", x + "e#i", count(0), 0},
      {"pairs_in_a_long_text", pairs + "#ei", count(150000), 0},
      {"long_text_without_hash", x + x + "eiei", count(2), 0},
  };
}
INSTANTIATE_TEST_SUITE_P(long, countei, testing::ValuesIn(longrows()), rowname);

// Standard input that fails to read in other ways than a directory does: every error but
// EINTR ends the count with status 2, never with a retry for ever.
struct unreadrow {
  std::string name;
  int (*opener)();  // opens standard input; -1 when the fixture cannot be built
  std::string reason;
};

// The status file of a process that has been reaped since it was opened: reading it fails
// with ESRCH.
int reaped() {
  pid_t pid = fork();
  if (pid == 0) _exit(0);
  if (pid < 0) return -1;
  int fd = open(("/proc/" + std::to_string(pid) + "/status").c_str(), O_RDONLY);
  int ws = 0;
  waitpid(pid, &ws, 0);
  return fd;
}

// Regression guard: a loop that retried every error below EINTR's number hung on ESRCH.
const unreadrow unreadrows[] = {
    {"reaped_process_status", reaped, "No such process"},
};

class unreadable : public testing::TestWithParam<unreadrow> {};

TEST_P(unreadable, stops_with_status_2) {
  const unreadrow &r = GetParam();
  runopts opts;
  int fd = r.opener();
  ASSERT_GE(fd, 0);
  opts.in = from::fd{fd};
  opts.limit_ms = timing::brief_ms;
  outcome o = runprog(PROG, "", opts);
  close(fd);
  EXPECT_FALSE(o.timedout) << "went on reading after the error";
  EXPECT_EQ(o.out, head);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "countei: read error on standard input: " + r.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(input, unreadable, testing::ValuesIn(unreadrows), rowname);

}  // namespace
