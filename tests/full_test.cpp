// A failed standard output (a full disk, from the first byte or in mid-run, or a pipe without
// a reader) or standard input (a directory, a stalled pipe, a number longer than the memory
// allowed) is never passed off as success or as the end of the input: every program stops
// promptly, also in the middle of long work or of a dialogue that input keeps going for
// ever, and ends with status 2 and one line on standard error with the failed call's reason.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "coverage.h"
#include "prompts.h"
#include "runner.h"
#include "texts.h"

namespace {

using ::PrintTo;
using namespace text::massives;
namespace payroll = text::payroll;
namespace powcalc = text::powcalc;
namespace tobase = text::tobase;

struct fullrow {
  std::string name;  // the program, then what the row does
  const char *prog;
  feed in;
  std::string endless;  // what follows it, again and again, if not empty
};

// A row whose whole input is text.
fullrow once(const char *prog, const char *what, std::string text) {
  feed in;
  if (!text.empty()) in.push_back(text);
  return {std::string(prog) + "_" + what, prog, in, ""};
}

// A row whose input never ends: text, written again and again while the program runs.
fullrow endless(const char *prog, const char *what, std::string text, std::string first = "") {
  feed in;
  if (!first.empty()) in.push_back(first);
  return {std::string(prog) + "_" + what, prog, in, text};
}

const fullrow rows[] = {
    once("massives", "quit", "g\n"),
    once("massives", "end_of_input", ""),
    endless("massives", "endless_dialogue", "\n"),
    endless("massives", "endless_selector", "1\n", "a\n2\nb\n1 2\n\nd\n"),
    once("massives", "listing", "a\n10000\nb\ng\nc\ng\n"),
    once("massives", "index_list_over_wide_range",
         "a\n2\nb\n-2000000000 2000000000\n\nd\n13\n0\n\ng\n"),
    once("accmachine", "run", ""),
    once("accmachine", "end_of_input", "5\n"),
    endless("accmachine", "endless_input", "\n"),
    once("guessnum", "game", "l\nb\ny\n"),
    once("guessnum", "end_of_input", ""),
    endless("guessnum", "endless_dialogue", "x\n"),
    endless("guessnum", "endless_halving", "l\nb\n"),
    once("payroll", "cycle_then_quit", "40\na\n10\nq\n"),
    once("payroll", "end_of_input", ""),
    endless("payroll", "endless_cycles", "40\na\n"),
    endless("payroll", "endless_bad_hours", "x\n"),
    endless("payroll", "endless_bad_choices", "x\n", "40\n"),
    once("powcalc", "pair", "2 10\n"),
    once("powcalc", "quit", "q\n"),
    endless("powcalc", "endless_pairs", "2 10\n"),
    once("tobase", "pair_then_quit", "10 2\nq\n"),
    once("tobase", "end_of_input", ""),
    endless("tobase", "endless_pairs", "5 2\n"),
    endless("tobase", "endless_complaints", "5 1\n"),
    once("primes", "long_list", "100000000\n"),
    once("primes", "top_of_range", "9223372036854775807\n"),
    once("primes", "short_list", "10\n"),
    once("primes", "nothing_to_list", "1\n"),
    once("primes", "no_number", "abc\n"),
    once("evenodd", "list", "1\n2\n0\n"),
    once("evenodd", "end_of_input", ""),
    endless("evenodd", "endless_list", "1\n"),
    once("countei", "text", "eiei#"),
    // Regression: text without a "#" kept countei reading for ever after its prompt failed.
    endless("countei", "endless_text_prompt_unwritten", "ei ei\n"),
};

class full : public testing::TestWithParam<fullrow> {};

TEST_P(full, stops_with_status_2) {
  const fullrow &r = GetParam();
  runopts opts;
  opts.in = from::fed{.endless = r.endless};
  opts.out = to::path{"/dev/full"};
  opts.limit_ms = timing::brief_ms;
  outcome o = runfeed(progpath(r.prog), r.in, opts);
  EXPECT_FALSE(o.timedout) << "did not stop after the output failed";
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            std::string(r.prog) + ": write error on standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(output, full, testing::ValuesIn(rows), rowname);

TEST(full, rows_for_every_program) { EXPECT_EQ(uncovered(rows, &fullrow::prog, takes::all), ""); }

// Input that never makes the program wait, a regular file of valid answers far larger than
// a buffer, while standard output is full from the first byte: the program must stop at the
// first failed write, not read on through the whole file before it checks. The file's offset
// afterwards, which the harness's descriptor shares, shows how much of it was read.
std::vector<fullrow> filerows() {
  std::vector<fullrow> r;
  for (const fullrow &row : rows)
    if (!row.endless.empty()) r.push_back(row);
  r.push_back(endless("primes", "list_after_list", "100000000\n"));
  return r;
}

constexpr std::size_t filesize = 4 << 20;  // far past a buffer of any kind
constexpr off_t readmost = 64 << 10;       // a buffer's worth

// A new file holding the row's chunks, then its endless text until the file is filesize
// long, open for reading at its start; -1 when that fails.
int answers(const fullrow &row) {
  std::string path = testing::TempDir() + "full_answers_XXXXXX";
  int fd = mkstemp(path.data());
  if (fd < 0) return -1;
  unlink(path.c_str());
  std::string text;
  for (const std::string &c : row.in) text += c;
  while (text.size() < filesize) text += row.endless;
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (!ok || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

class fromfile : public testing::TestWithParam<fullrow> {};

TEST_P(fromfile, stops_at_the_first_failed_write) {
  const fullrow &r = GetParam();
  int fd = answers(r);
  ASSERT_GE(fd, 0) << "cannot make the input file";
  runopts opts;
  opts.in = from::fd{fd};
  opts.out = to::path{"/dev/full"};
  outcome o = runprog(progpath(r.prog), "", opts);
  off_t read = lseek(fd, 0, SEEK_CUR);
  close(fd);
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            std::string(r.prog) + ": write error on standard output: No space left on device\n");
  EXPECT_LE(read, readmost) << "read on after the output had failed";
}

INSTANTIATE_TEST_SUITE_P(output, fromfile, testing::ValuesIn(filerows()), rowname);

TEST(fromfile, rows_for_every_program_that_reads) {
  EXPECT_EQ(uncovered(filerows(), &fullrow::prog, takes::readers), "");
}

// A line that never ends, the bytes of /dev/zero, which the dialogues discard while they
// wait for its line end: what they printed before must still go out, once for every buffer
// of input, so that the first menu reaches a pipe and a failed output stops the run.
struct zerorow {
  std::string name;  // the program, then where its output goes
  const char *prog;
  target out;
  std::string reason;  // what the write fails with; empty where the first menu must arrive
};

std::vector<zerorow> zerorows() {
  std::vector<zerorow> table;
  for (const char *prog : {"massives", "guessnum", "payroll"}) {
    std::string p(prog);
    table.push_back({p + "_menu_into_pipe", prog, to::kept{}, ""});
    table.push_back({p + "_full_disk", prog, to::path{"/dev/full"}, "No space left on device"});
    table.push_back({p + "_closed_pipe", prog, to::unread{}, "Broken pipe"});
  }
  return table;
}

class endlessline : public testing::TestWithParam<zerorow> {};

TEST_P(endlessline, shows_what_it_printed_or_stops_with_status_2) {
  const zerorow &r = GetParam();
  const std::string &menu = promptof(r.prog);
  runopts opts;
  opts.in = from::path{"/dev/zero"};
  opts.out = r.out;
  opts.limit_ms = timing::brief_ms;
  opts.stop = stopat::arrived;
  opts.awaited = menu.size();
  outcome o = runprog(progpath(r.prog), "", opts);
  EXPECT_FALSE(o.timedout) << "nothing came out while the line went on";
  if (r.reason.empty()) {
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.out.substr(0, menu.size()), menu);
    return;
  }
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, std::string(r.prog) + ": write error on standard output: " + r.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(zeros, endlessline, testing::ValuesIn(zerorows()), rowname);

// The disk fills up in mid-run: standard output takes the first bytes and then fails, so
// that the check in every loop of the dialogues is put to the test, not only the first.
struct midrow {
  std::string name;
  fullrow run;
  long limit;  // the bytes standard output takes before it fails
};

midrow later(fullrow run, long limit) { return {run.name, run, limit}; }

// Standard output takes what the program prints before its first read and fails after it,
// so that only the check at the end of the run can see the last of the output fail.
midrow last(fullrow run) { return {run.name, run, static_cast<long>(promptof(run.prog).size())}; }

const std::vector<midrow> midrows = {
    later(endless("massives", "endless_menu", "\n"), 2000),
    later(endless("massives", "endless_size_dialogue", "x\n", "a\n"), 2000),
    later(endless("massives", "endless_jumps", "e0 ", "a\n2\nb\n"), 2000),
    later(endless("massives", "endless_selector", "1\n", "a\n2\nb\n1 2\n\nd\n"), 4000),
    later(endless("massives", "endless_range_retries", "5 5\n", "a\n2\nb\n1 2\n\nd\n2\n"), 4000),
    later(endless("massives", "endless_k_retries", "9\n", "a\n2\nb\n1 2\n\nd\n14\n"), 4000),
    later(once("massives", "listing", "a\n10000\nb\ng\nc\ng\n"), 4000),
    later(once("massives", "index_list_over_wide_range",
               "a\n2\nb\n-2000000000 2000000000\n\nd\n13\n0\n\ng\n"),
          4000),
    later(once("accmachine", "run", ""), 100),
    later(endless("guessnum", "endless_dialogue", "x\n"), 1000),
    later(endless("payroll", "endless_cycles", "40\na\n"), 1000),
    later(endless("payroll", "endless_bad_hours", "x\n"), 1000),
    later(endless("payroll", "endless_bad_choices", "x\n", "40\n"), 1000),
    later(endless("powcalc", "endless_pairs", "2 10\n"), 1000),
    later(endless("tobase", "endless_pairs", "5 2\n"), 1000),
    later(endless("tobase", "endless_complaints", "5 1\n"), 1000),
    later(once("primes", "long_list", "100000000\n"), 1000),
    later(endless("evenodd", "endless_list", "1\n"), 1000),
    last(once("guessnum", "final_text", "y\n")),
    last(once("payroll", "error_at_end_of_input", "")),
    last(once("powcalc", "result_then_end_of_input", "2 10\n")),
    last(once("tobase", "digits_then_end_of_input", "10 2\n")),
    last(once("primes", "list", "10\n")),
    last(once("evenodd", "results", "0\n")),
    last(once("countei", "count", "ei#")),
    // Regression: a number past the 64-bit range left ERANGE in errno after the write had
    // failed, and massives named that reason instead of the write's.
    later(endless("massives", "sizes_past_range", "a\n99999999999999999999\n"), 2000),
    later(endless("guessnum", "answers_past_range", "99999999999999999999\n"), 1000),
    later(endless("payroll", "hours_past_range", "99999999999999999999\na\n"), 1000),
    later(endless("powcalc", "exponents_past_range", "2 99999999999999999999\n"), 1000),
    later(endless("tobase", "numbers_past_range", "99999999999999999999 2\n"), 1000),
    later(once("primes", "number_past_range", "99999999999999999999\n"), 1000),
    later(endless("evenodd", "numbers_past_range", "99999999999999999999\n"), 1000),
    last(once("countei", "digits_past_range", "99999999999999999999#")),
};

class midway : public testing::TestWithParam<midrow> {};

TEST_P(midway, stops_with_status_2) {
  const midrow &r = GetParam();
  runopts opts;
  opts.in = from::fed{.endless = r.run.endless};
  opts.out = to::file{r.limit};
  opts.limit_ms = timing::brief_ms;
  outcome o = runfeed(progpath(r.run.prog), r.run.in, opts);
  EXPECT_FALSE(o.timedout) << "did not stop after the output failed";
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, std::string(r.run.prog) + ": write error on standard output: File too large\n");
}

INSTANTIATE_TEST_SUITE_P(midrun, midway, testing::ValuesIn(midrows), rowname);

const char *runof(const midrow &r) { return r.run.prog; }

TEST(midway, rows_for_every_program) { EXPECT_EQ(uncovered(midrows, runof, takes::all), ""); }

// Input typed at a terminal, output that fails: a full disk, a pipe whose reader has gone
// (SIGPIPE ignored), or a file that may grow no further than the first prompt (SIGXFSZ
// ignored), so that the write after the first read fails. Reading at a terminal flushes the
// prompt inside stdio, whose later calls change errno; the reason told must be the write's.
struct ttyrow {
  std::string name;  // the program, then where its output goes
  const char *prog;
  std::string in;  // the lines typed; input never ends, so only the failure stops the run
  target out;
  std::string reason;  // what the write failed with
};

// Each program's rows, with the input of a session that does not end by itself (countei's
// writes nothing after its prompt until the "#"): a question that goes on being asked
// unseen must stop the run, even where each one is a whole line that stdio has already
// tried to write.
std::vector<ttyrow> ttyrows() {
  const std::pair<const char *, const char *> sessions[] = {
      {"massives", "a\n3\nb\n1 2 3\nc\n"},
      {"guessnum", "l\nb\nx\n"},
      {"payroll", "40\na\n10\nb\n"},
      {"powcalc", "2 10\n3 3\n"},
      {"tobase", "10 2\n5 2\n"},
      // Regression: primes and evenodd said "Success", the errno that scanf put back, and
      // evenodd the same when its second prompt met the file's limit.
      {"primes", "30\n"},
      {"evenodd", "1\n2\n3\n"},
      {"countei", "ei ei#\n"},
  };
  std::vector<ttyrow> table;
  for (const auto &[prog, in] : sessions) {
    std::string name = prog;
    auto capped = to::file{static_cast<long>(promptof(prog).size())};
    table.push_back(
        {name + "_full_disk", prog, in, to::path{"/dev/full"}, "No space left on device"});
    table.push_back({name + "_closed_pipe", prog, in, to::unread{}, "Broken pipe"});
    table.push_back({name + "_capped_file", prog, in, capped, "File too large"});
  }
  return table;
}

class typed : public testing::TestWithParam<ttyrow> {};

TEST_P(typed, tells_the_reason_of_the_write) {
  const ttyrow &r = GetParam();
  runopts opts{.limit_ms = timing::brief_ms, .in = from::terminal{}, .out = r.out};
  outcome o = runprog(progpath(r.prog), r.in, opts);
  EXPECT_FALSE(o.timedout) << "did not stop after the output failed";
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, std::string(r.prog) + ": write error on standard output: " + r.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(terminal, typed, testing::ValuesIn(ttyrows()), rowname);

TEST(typed, rows_for_every_program_that_reads) {
  EXPECT_EQ(uncovered(ttyrows(), &ttyrow::prog, takes::readers), "");
}

// Standard input a directory: the first read fails with EISDIR. What the program printed
// before that read comes out, and nothing after it.
class unreadable : public testing::TestWithParam<firstprompt> {};

TEST_P(unreadable, stops_with_status_2) {
  const firstprompt &p = GetParam();
  runopts opts;
  opts.in = from::path{"/"};
  outcome o = runprog(progpath(p.name), "", opts);
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.out, p.prompt);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, std::string(p.name) + ": read error on standard input: Is a directory\n");
}

INSTANTIATE_TEST_SUITE_P(input, unreadable, testing::ValuesIn(prompts), rowname);

// A read that fails after some input has been read, at each read of the dialogues: what
// was printed up to that read comes out, then the read-error line, and status 2, never
// the end of input's status or output.
struct stallrow {
  std::string name;  // the program, then the read that fails
  const char *prog;
  std::string in;   // what is read before the read that fails
  std::string out;  // what is printed before it
};

stallrow stalled(const char *prog, const char *what, std::string in, std::string out) {
  return {std::string(prog) + "_" + what, prog, in, out};
}

const std::string filled = "a\n1\nb\n5\n\nd\n";
const std::string selector = title + menu + sizedlg + menu + filldlg + echo(0, 5) + menu + funcs;

const std::vector<stallrow> stallrows = {
    stalled("massives", "menu_discard", "g", title + menu),
    stalled("massives", "size", "a\n", title + menu + sizedlg),
    stalled("massives", "fill", "a\n2\nb\n1 ",
            title + menu + sizedlg + menu + filldlg + echo(0, 1)),
    stalled("massives", "selector", filled, selector),
    stalled("massives", "range", filled + "2\n", selector + maxrange),
    stalled("massives", "threshold", filled + "4\n", selector + threshold),
    stalled("massives", "multiples", filled + "14\n", selector + multiples),
    stalled("guessnum", "answer_discard", "l", text::guessnum::asks({50})),
    stalled("guessnum", "second_answer", "l\n", text::guessnum::asks({50, 24})),
    stalled("payroll", "choice", "40\n", payroll::hours + payroll::menu),
    stalled("payroll", "bad_hours_discard", "abc", payroll::hours + payroll::err),
    stalled("payroll", "second_hours", "40\na\n",
            payroll::hours + payroll::menu + payroll::pay("350.000", "55.000", "295.000") +
                payroll::hours),
    stalled("powcalc", "second_pair", "2 10\n",
            powcalc::head + powcalc::said("2.00 в степени 10 равно 1024.000000")),
    stalled("tobase", "second_pair", "10 2\n", tobase::head + tobase::digits("1010")),
    stalled("evenodd", "second_number", "1\n", text::evenodd::asks(2)),
    stalled("countei", "text_without_hash", "ei", text::countei::head),
    // A number that the failed read cuts short is not acted upon.
    stalled("massives", "fill_inside_number", "a\n2\nb\n1",
            title + menu + sizedlg + menu + filldlg),
    stalled("evenodd", "inside_number", "12", text::evenodd::asks(1)),
    stalled("tobase", "inside_base", "10 2", tobase::head),
    stalled("primes", "inside_number", "10", text::primes::head),
};

class stalledinput : public testing::TestWithParam<stallrow> {};

TEST_P(stalledinput, stops_with_status_2) {
  const stallrow &r = GetParam();
  runopts opts;
  opts.in = from::stalled{};
  outcome o = runprog(progpath(r.prog), r.in, opts);
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.out, r.out);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, std::string(r.prog) +
                       ": read error on standard input: Resource temporarily unavailable\n");
}

INSTANTIATE_TEST_SUITE_P(later, stalledinput, testing::ValuesIn(stallrows), rowname);

TEST(stalledinput, rows_for_every_program_that_reads) {
  EXPECT_EQ(uncovered(stallrows, &stallrow::prog, takes::readers), "");
}

// A real number longer than the memory there is: scanf keeps every digit, and when it can
// keep no more it returns EOF with ENOMEM, which is no end of the input, also when the
// digits run to the end of the input. What was printed before the read comes out, then the
// read-error line and status 2.
struct memrow {
  std::string name;
  const char *prog;
  std::string before;            // what is typed before the digits
  std::string out;               // what is printed before the read that fails
  std::string after = " 2 0\n";  // what is typed after them
};

constexpr long tightmemory = 32L << 20;  // too little for 40,000,000 digits kept whole
const std::string manydigits(40000000, '1');

class nomemory : public testing::TestWithParam<memrow> {};

TEST_P(nomemory, stops_with_status_2) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  if (underemulator())
    GTEST_SKIP() << "the address-space limit falls on the emulator's process, not on the "
                    "program's own allocations";
  const memrow &r = GetParam();
  runopts opts;
  opts.memory_limit = tightmemory;
  outcome o = runprog(progpath(r.prog), r.before + manydigits + r.after, opts);
  EXPECT_FALSE(o.timedout);
  EXPECT_EQ(o.out, r.out);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err,
            std::string(r.prog) + ": read error on standard input: Cannot allocate memory\n");
}

// Regression: powcalc ended with status 0.
const memrow memrows[] = {
    {"powcalc_base", "powcalc", "", promptof("powcalc")},
    {"powcalc_base_to_end", "powcalc", "", promptof("powcalc"), ""},
};

INSTANTIATE_TEST_SUITE_P(input, nomemory, testing::ValuesIn(memrows), rowname);

// A whole number keeps nothing but its value, so one of 40,000,000 digits read under the
// same limit counts as any number past the range does: the same bytes and status as a run
// without the limit on a number of 20 digits. These inputs once failed with ENOMEM.
struct longrow {
  std::string name;
  const char *prog;
  std::string before;            // what is typed before the digits, a sign included
  std::string after = " 2 0\n";  // what is typed after them
};

class longnumber : public testing::TestWithParam<longrow> {};

TEST_P(longnumber, counts_as_past_the_range) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer needs more address space than the limit leaves";
#endif
  const longrow &r = GetParam();
  outcome usual = runprog(progpath(r.prog), r.before + "99999999999999999999" + r.after);
  runopts opts;
  opts.memory_limit = tightmemory;
  outcome o = runprog(progpath(r.prog), r.before + manydigits + r.after, opts);
  expect_outcome(o, usual.out, usual.status);
}

// primes takes a negative number, whose list is empty: the largest would list for years.
const longrow longrows[] = {
    {"massives_size", "massives", "a\n", "\n0\ng\n"},
    {"payroll_hours", "payroll", ""},
    {"powcalc_exponent", "powcalc", "2 "},
    {"tobase_number", "tobase", ""},
    {"tobase_base", "tobase", "5 "},
    {"primes_number", "primes", "-"},
    {"evenodd_number", "evenodd", ""},
    {"evenodd_number_to_end", "evenodd", "", ""},
    {"massives_function_number_to_end", "massives", "a\n1\nb\n5\n\nd\n", ""},
};

INSTANTIATE_TEST_SUITE_P(input, longnumber, testing::ValuesIn(longrows), rowname);

// The accumulator machine reads nothing, so an unreadable input changes nothing.
TEST(unreadable, accmachine_runs_as_usual) {
  runopts opts;
  opts.in = from::path{"/"};
  outcome usual = runprog(progpath("accmachine"), "");
  outcome o = runprog(progpath("accmachine"), "", opts);
  expect_outcome(o, usual.out, 0);
}

}  // namespace
