// Seeded random-input stress runs of every program. Generators mix realistic dialogues
// with hostile input: every byte value, lines of a million characters, numbers at and past
// the 32- and 64-bit limits and a thousand digits long, stray signs, blank lines, and input
// cut short anywhere. Each input runs twice under a time limit; a crash, a sanitizer report
// or anything else on standard error, a run past its limit, an undocumented exit status or
// two different outputs fail the test. The workbench's listings are checked besides, and
// fixed sessions of the programs must come out the same under a small stack.
//
// STRESS_SEED picks another seed and STRESS_RUNS another number of runs per test. A failing
// input is saved to a file whose name the failure message gives, for replaying by hand.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "coverage.h"
#include "functions.h"
#include "runner.h"
#include "texts.h"
#include "workbench.h"
#include "workload.h"

namespace {

using ::PrintTo;

std::uint64_t envnum(const char *name, std::uint64_t fallback) {
  const char *v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 0) : fallback;
}

std::uint64_t baseseed() { return envnum("STRESS_SEED", 20250605); }
int runcount(int fallback) {
  return static_cast<int>(envnum("STRESS_RUNS", static_cast<std::uint64_t>(fallback)));
}

// splitmix64: the same numbers on every platform and standard library, so that a seed
// names the same inputs everywhere.
struct rng {
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  std::uint64_t below(std::uint64_t n) { return next() % n; }
  long long between(long long lo, long long hi) {
    return lo + static_cast<long long>(below(static_cast<std::uint64_t>(hi - lo + 1)));
  }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
  template <typename T>
  T pick(std::initializer_list<T> xs) {
    return xs.begin()[below(xs.size())];
  }
};

// ---- Hostile pieces shared by the generators ----

// A byte of any value, most often the ones the programs treat specially.
char anybyte(rng &r) {
  switch (r.below(4)) {
  case 0:
    return r.pick({'\0', '\3', '\4', '\t', '\r', '\n', ' ', '\v', '\f', '\x7f'});
  case 1:
    return static_cast<char>(r.between(128, 255));
  default:
    return static_cast<char>(r.below(256));
  }
}

std::string junk(rng &r, int most) {
  std::string s;
  for (long long n = r.between(1, most); n > 0; n--) s += anybyte(r);
  return s;
}

// The edges of the integer types, one past them, and a number of a thousand digits.
std::string limitnum(rng &r) {
  if (r.chance(15)) {
    std::string s = r.chance(50) ? "-" : "";
    s += static_cast<char>('1' + r.below(9));
    for (int i = 0; i < 999; i++) s += static_cast<char>('0' + r.below(10));
    return s;
  }
  return r.pick<std::string>({"2147483647", "2147483648", "-2147483648", "-2147483649",
                              "4294967295", "4294967296", "4294967297", "9223372036854775807",
                              "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
                              "18446744073709551615", "18446744073709551616",
                              "99999999999999999999", "-99999999999999999999"});
}

std::string straysign(rng &r) {
  return r.pick<std::string>({"-", "--5", "0-5", "+", "+-3", "-+3", "--", "5-", "-0"});
}
std::string blankline(rng &r) {
  return r.pick<std::string>({"\n", "\r\n", " \t \n", "\v\f\n", "\n\n\n"});
}
std::string sep(rng &r) {
  return r.pick<std::string>({" ", " ", " ", "\n", "\t", "  ", "\r\n", " \n\n "});
}

// A line of a million characters drawn from alphabet, and the odd hostile byte.
std::string longline(rng &r, std::string_view alphabet) {
  std::string s;
  s.reserve(1000001);
  for (int i = 0; i < 1000000; i++)
    s += r.chance(1) ? anybyte(r) : alphabet[r.below(alphabet.size())];
  return s + "\n";
}

// Ends the input as a user might not: in the middle of whatever it was saying, or on a
// line without its newline.
std::string ending(rng &r, std::string s) {
  if (!s.empty() && r.chance(35))
    s.resize(r.below(s.size() + 1));
  else if (!s.empty() && s.back() == '\n' && r.chance(20))
    s.pop_back();
  return s;
}

// ---- Running and judging ----

struct verdict {
  std::string fault;  // empty when the run passed
  std::string out;    // the output as compared between the two runs
};

// Turns the raw output of a run on input in that ended with status into comparable text,
// adding to *fault what it finds wrong.
using appraiser = std::function<std::string(const std::string &in, const std::string &out,
                                            int status, std::string *fault)>;

std::string asis(const std::string &, const std::string &out, int, std::string *) { return out; }

// Runs the input twice and checks what every program promises: it ends within the limit,
// writes nothing on standard error, ends with a documented status and prints the same
// both times.
verdict judge(const char *prog, const std::string &in, std::initializer_list<int> statuses,
              const appraiser &normal) {
  verdict v;
  std::string first;
  for (int pass = 0; pass < 2 && v.fault.empty(); pass++) {
    runopts opts;
    opts.limit_ms = 3 * timing::quiet_ms;
    outcome r = runprog(prog, in, opts);
    if (r.timedout) {
      v.fault = "ran past its time limit\n";
      break;
    }
    if (!r.err.empty()) v.fault += "wrote on standard error:\n" + r.err.substr(0, 4000) + "\n";
    bool documented = false;
    for (int s : statuses) documented |= r.status == s;
    if (!documented) v.fault += "exit status " + std::to_string(r.status) + " is not documented\n";
    std::string out = normal(in, r.out, r.status, &v.fault);
    if (pass == 0)
      first = out;
    else if (out != first)
      v.fault += "the same input gave different output\n";
    v.out = out;
  }
  return v;
}

// Fails the test with everything needed to replay the input, which goes to a file.
void report(const char *test, int run, std::uint64_t seed, const std::string &in,
            const std::string &fault) {
  std::string name = std::string("stress-") + test + "-" + std::to_string(seed) + "-" +
                     std::to_string(run) + ".in";
  std::ofstream(name, std::ios::binary) << in;
  ADD_FAILURE() << test << " run " << run << " with STRESS_SEED=" << baseseed() << " failed:\n"
                << fault << "input (" << in.size() << " bytes) saved to "
                << std::filesystem::absolute(name).string() << "\n";
}

using generator = std::string (*)(rng &r);

// Runs n seeded inputs of gen through prog; stops at the first few failures.
void stress(const char *test, const char *prog, generator gen, int n,
            std::initializer_list<int> statuses, const appraiser &normal = asis) {
  int failures = 0;
  for (int run = 0; run < n && failures < 3; run++) {
    std::uint64_t seed = baseseed() * 1000003u + static_cast<std::uint64_t>(run) * 7919u;
    for (const char *c = test; *c; c++) seed = seed * 131u + static_cast<unsigned char>(*c);
    rng r{seed};
    std::string in = gen(r);
    verdict v = judge(prog, in, statuses, normal);
    if (!v.fault.empty()) {
      report(test, run, seed, in, v.fault);
      failures++;
    }
  }
}

// ---- The workbench ----

std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> v;
  size_t pos = 0;
  for (size_t nl; (nl = s.find('\n', pos)) != std::string::npos; pos = nl + 1)
    v.push_back(s.substr(pos, nl - pos));
  if (pos < s.size()) v.push_back(s.substr(pos));
  return v;
}

// A text of the workbench as lines() gives it: without its newline.
std::string_view unended(const std::string &t) {
  return std::string_view(t).substr(0, t.size() - 1);
}

const std::string_view heading13 = unended(text::massives::extremes);

// What the workbench's output shows about the elements it touched: the listings and the
// element and index lines. Function 13's index lines, which follow its heading directly,
// may show any index; every other index must lie below limit, and each listing must
// count its elements from 0 up, at most limit of them. listed collects the listings'
// lengths.
void checkindices(const std::string &out, long long limit, std::vector<long long> *listed,
                  std::string *fault) {
  bool in13 = false, inlist = false;
  long long next = 0;
  std::string prev;
  for (const std::string &l : lines(out)) {
    if (inlist && l.rfind(" | [", 0) == 0) {
      long long i = std::strtoll(l.c_str() + 4, nullptr, 10);
      if (i != next)
        *fault += "listing shows index " + std::to_string(i) + " where " + std::to_string(next) +
                  " belongs\n";
      next++;
      continue;
    }
    if (inlist) listed->push_back(next);
    inlist = l == unended(text::massives::listhead);
    next = 0;
    size_t brace = l.find("{0x");
    if (brace == std::string::npos) {
      // The selector's prompt may stand before the heading on its line.
      in13 = l.ends_with(heading13);
      continue;
    }
    if (l[0] != '[') in13 = false;  // 13's lines stand alone; anything else ends them
    size_t br = l.rfind('[', brace);
    long long i = br == std::string::npos ? -1 : std::strtoll(l.c_str() + br + 1, nullptr, 10);
    if (!in13 && (i < 0 || i >= limit))
      *fault += "element line with index " + std::to_string(i) + ": " + l.substr(0, 200) + "\n";
  }
  if (inlist) listed->push_back(next);
  for (long long n : *listed)
    if (n > limit) *fault += "a listing of " + std::to_string(n) + " elements\n";
}

std::string massives_out(const std::string &, const std::string &out, int, std::string *fault) {
  std::vector<long long> listed;
  checkindices(out, 10000, &listed, fault);
  return unaddress(out, fault);
}

// Splits every run of more than three digits, so that no element can leave -999 to 999
// and function 13 lists at most a few thousand lines however often it runs.
std::string narrow(std::string s) {
  std::string r;
  int digits = 0;
  for (char c : s) {
    digits = c >= '0' && c <= '9' ? digits + 1 : 0;
    if (digits == 4) {
      r += ' ';
      digits = 1;
    }
    r += c;
  }
  return r;
}

// What the workbench reads for a run of digits with this sign: the number, or the nearest
// 32-bit value past their range.
std::int32_t asint(std::string_view digits, bool minus) {
  std::uint64_t v = 0;
  for (char c : digits) {
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > 2147483648u) break;
  }
  if (minus) return v >= 2147483648u ? INT32_MIN : -static_cast<std::int32_t>(v);
  return v >= 2147483647u ? INT32_MAX : static_cast<std::int32_t>(v);
}

// Changes every run of digits that the workbench could read as 13, so that function 13 never runs
// over elements that may lie four billion apart.
std::string without13(std::string s) {
  for (size_t i = 0; i < s.size();) {
    if (s[i] < '0' || s[i] > '9') {
      i++;
      continue;
    }
    size_t j = i;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') j++;
    std::string_view run(s.data() + i, j - i);
    while (asint(run, false) == 13 || asint(run, true) == 13)
      s[j - 1] = s[j - 1] == '9' ? '0' : static_cast<char>(s[j - 1] + 1);
    i = j;
  }
  return s;
}

std::string fillline(rng &r, bool wide, int count) {
  std::string s;
  for (int i = 0; i < count; i++) {
    switch (r.below(12)) {
    case 0:
      s += "e" + std::to_string(r.between(-2, 25));
      break;
    case 1:
      s += straysign(r);
      break;
    case 2:
      s += junk(r, 3);
      break;
    case 3:
      s += wide ? limitnum(r) : std::to_string(r.between(-999, 999));
      break;
    case 4:
      s += r.pick<std::string>({"g", "x", "e", "ee3", "5e", "e2x", "1-2"});
      break;
    default:
      s += std::to_string(r.between(-60, 60));
    }
    s += r.chance(10) ? std::string(1, r.pick({'\t', '\r', '\0', '\4', '\3'})) : sep(r);
  }
  return s + "\n";
}

// What an operation of the workbench reads after its function number.
enum class reads { nothing, range, number };

reads parameters(long long fn) {
  auto n = static_cast<std::int32_t>(fn);
  if (const rangeops::op *o = lookup(rangeops::table, n)) {
    switch (o->sel) {
    case rangeops::pick::all:
      return reads::nothing;
    case rangeops::pick::value:
      return reads::number;
    case rangeops::pick::span:
    case rangeops::pick::quiet:
    case rangeops::pick::open:
      return reads::range;
    }
  }
  if (const findops::op *o = lookup(findops::table, n)) {
    switch (o->sel) {
    case findops::pick::none:
    case findops::pick::mean:
      return reads::nothing;
    case findops::pick::k:
    case findops::pick::smallk:
      return reads::number;
    }
  }
  return reads::nothing;
}

// Whether function fn takes only a number below the size.
bool belowsize(long long fn) {
  const findops::op *o = lookup(findops::table, static_cast<std::int32_t>(fn));
  return o != nullptr && o->sel == findops::pick::smallk;
}

std::string rangepair(rng &r, long long size) {
  long long lo = r.between(-2, size + 1), hi = r.between(-2, size + 1);
  return std::to_string(lo) + r.pick<std::string>({" ", "\n", "\t"}) + std::to_string(hi) + "\n";
}

// One step of a session: a menu line, or a dialogue with what it reads.
std::string massives_step(rng &r, bool wide) {
  long long size = r.between(1, 12);
  switch (r.below(16)) {
  case 0:
    return "a\n" + std::to_string(size) + "\n";
  case 1:
    return "A\n" + (wide ? limitnum(r) : std::to_string(r.between(-20, 10001))) + "\n" +
           (r.chance(50) ? "0\n" : "");
  case 2:
  case 3:
    return "b\n" + fillline(r, wide, static_cast<int>(r.between(0, 15)));
  case 4:
    return r.pick<std::string>({"c\n", "C\n", "B\n", "D\n", "x\n", "\n", "abc\n", "\4\n"});
  case 5:
    return junk(r, 40) + "\n";
  case 6:
    return blankline(r);
  case 7:
    return straysign(r) + "\n";
  case 8:
    return r.chance(3) ? "g\n" : "c\n";
  default: {
    std::string s = "d\n";
    for (long long n = r.between(1, 8); n > 0; n--) {
      long long fn =
          r.chance(10) ? r.pick<long long>({0, FUNCTIONS + 1, -1, 100}) : r.between(1, FUNCTIONS);
      s += std::to_string(fn) + "\n";
      if (parameters(fn) == reads::number)
        s += (r.chance(20) ? junk(r, 5) + "\n" : "") + std::to_string(r.between(-5, 12)) + "\n";
      else if (parameters(fn) == reads::range)
        s += (r.chance(20) ? rangepair(r, size) : "") + "0 0\n";
      if (r.chance(10)) s += junk(r, 6) + "\n";
    }
    return s + r.pick<std::string>({"0\n\n", "q\n", "0\n\n", "\n"});
  }
  }
}

std::string massives_session(rng &r, bool wide) {
  std::string s;
  for (long long n = r.between(1, 25); n > 0; n--) {
    if (r.chance(3))
      s += longline(r, "0123456789 e-gabcd\t");
    else
      s += massives_step(r, wide);
  }
  if (r.chance(60)) s += "g\n";
  return ending(r, s);
}

std::string massives_narrow(rng &r) { return narrow(massives_session(r, false)); }
std::string massives_wide(rng &r) { return without13(massives_session(r, true)); }

// Elements past the size hold a value no operation may show: a session fills ten elements,
// nine of them with the canary, shrinks the size and runs operations with sound parameters.
// Its listing shows exactly the elements in use, no later output shows the canary, no
// element or index line outside function 13 shows an index past the size, and the
// session ends with "g".
constexpr long long canary = 987654;

// A pair that getrange rejects, so that the one after it is the pair the operation uses.
std::string badpair(rng &r, long long size) {
  long long lo = r.between(0, size - 1), hi = r.between(0, size - 1);
  switch (size < 2 ? r.below(2) : r.below(3)) {
  case 0:
    lo = r.between(-5, -1);
    break;
  case 1:
    hi = r.between(size, size + 3);
    break;
  default:
    hi = r.between(0, size - 2);
    lo = r.between(hi + 1, size - 1);
  }
  return std::to_string(lo) + r.pick<std::string>({" ", "\n", "\t"}) + std::to_string(hi) + "\n";
}

std::string canary_in(rng &r) {
  long long size = r.chance(15) ? r.between(-3, -1) : r.between(1, 9);
  std::string s = "a\n10\nb\n7";
  for (int i = 1; i < 10; i++) s += ' ' + std::to_string(canary);
  s += "\n\na\n";
  s += std::to_string(size) + "\nb\n";
  for (long long i = 0; i < size; i++)
    s += std::to_string(r.between(-50, 50)) + (i + 1 < size ? " " : "\n");
  s += "\nc\nd\n";
  for (long long n = r.between(1, 20); n > 0; n--) {
    long long fn = r.between(1, FUNCTIONS);
    bool ranged = parameters(fn) == reads::range;
    if (size < 1 && ranged) continue;  // no pair is ever accepted on an empty array
    s += std::to_string(fn) + "\n";
    if (ranged) {
      for (long long bad = r.between(0, 2); bad > 0; bad--) s += badpair(r, size);
      long long lo = r.between(0, size - 1);
      s += std::to_string(lo) + " " + std::to_string(r.between(lo, size - 1)) + "\n";
    } else if (belowsize(fn)) {
      if (r.chance(30)) s += std::to_string(size + r.between(0, 3)) + "\n";
      s += std::to_string(size < 1 ? size - 1 : r.between(-3, size - 1)) + "\n";
    } else if (parameters(fn) == reads::number) {
      s += std::to_string(r.between(-60, 60)) + "\n";
    }
  }
  return s + "0\n\ng\n";
}

// The size the session of canary_in sets after the first fill.
long long canary_size(const std::string &in) {
  return std::strtoll(in.c_str() + in.find("\n\na\n") + 4, nullptr, 10);
}

std::string canary_out(const std::string &in, const std::string &out, int status,
                       std::string *fault) {
  long long size = canary_size(in);
  size_t list = out.find(text::massives::listhead);
  if (list == std::string::npos) {
    *fault += "no listing\n";
  } else {
    std::vector<long long> listed;
    checkindices(out.substr(list), size < 1 ? 0 : size, &listed, fault);
    if (listed.empty() || listed[0] != (size < 1 ? 0 : size))
      *fault +=
          "the listing does not show exactly the " + std::to_string(size) + " elements in use\n";
    if (out.find(std::to_string(canary), list) != std::string::npos)
      *fault += "an element past the size was shown\n";
  }
  if (status != 0)
    *fault += "the session ends with g, yet the status is " + std::to_string(status) + "\n";
  return unaddress(out, fault);
}

TEST(stress, massives_canary) {
  stress("massives_canary", progpath("massives"), canary_in, runcount(60), {0, 1}, canary_out);
}

TEST(stress, massives_narrow_values) {
  stress("massives_narrow", progpath("massives"), massives_narrow, runcount(120), {0, 1},
         massives_out);
}
TEST(stress, massives_wide_values) {
  stress("massives_wide", progpath("massives"), massives_wide, runcount(120), {0, 1}, massives_out);
}

// ---- The accumulator machine ----

// It reads nothing, so whatever is typed, the trace is the one of an empty input.
std::string accmachine_in(rng &r) {
  std::string s;
  for (long long n = r.between(0, 5); n > 0; n--)
    s += r.chance(10) ? longline(r, "abc 123\t") : junk(r, 50);
  return ending(r, s);
}

TEST(stress, accmachine) {
  outcome quiet = runprog(progpath("accmachine"), "");
  ASSERT_EQ(quiet.status, 0);
  stress("accmachine", progpath("accmachine"), accmachine_in, runcount(40), {0},
         [&quiet](const std::string &, const std::string &out, int, std::string *fault) {
           if (out != quiet.out) *fault += "the trace changed with the input\n";
           return out;
         });
}

// ---- The guessing game ----

std::string guessnum_in(rng &r) {
  std::string s;
  for (long long n = r.between(0, 40); n > 0; n--) {
    switch (r.below(10)) {
    case 0:
      s += junk(r, 20) + "\n";
      break;
    case 1:
      s += blankline(r);
      break;
    case 2:
      s += r.chance(20) ? longline(r, "lby \t") : limitnum(r) + "\n";
      break;
    case 3:
      s += r.pick<std::string>(
          {"L\n", "B\n", "Y\n", " l\n", "less\n", "bigger\n", "l\r\n", "b\r\n"});
      break;
    case 4:
      s += r.chance(10) ? "y\n" : r.chance(5) ? std::string("\0\n", 2) : straysign(r) + "\n";
      break;
    default:
      s += r.pick<std::string>({"l\n", "b\n"});
    }
  }
  return ending(r, s);
}

// Every question stays within 0 to 100, and the final text comes exactly with status 0. No
// oracle of the whole dialogue: which line answers depends on the discards that the game
// rows of guessnum_test pin down, so the guesses themselves are compared there.
std::string guessnum_out(const std::string &, const std::string &out, int status,
                         std::string *fault) {
  const std::string &q = text::guessnum::question;
  for (size_t at = out.find(q); at != std::string::npos; at = out.find(q, at + 1)) {
    long long g = std::strtoll(out.c_str() + at + q.size(), nullptr, 10);
    if (g < 0 || g > 100) *fault += "asked about " + std::to_string(g) + "\n";
  }
  bool found = out.find(text::guessnum::answer) != std::string::npos;
  if (found != (status == 0)) *fault += "the final text and the status disagree\n";
  return out;
}

TEST(stress, guessnum) {
  stress("guessnum", progpath("guessnum"), guessnum_in, runcount(150), {0, 1}, guessnum_out);
}

// ---- The payroll calculator ----

std::string payroll_in(rng &r) {
  std::string s;
  for (long long n = r.between(0, 30); n > 0; n--) {
    switch (r.below(9)) {
    case 0:
      s += limitnum(r) + "\n";
      break;
    case 1:
      s += straysign(r) + r.pick<std::string>({"\n", " 5\n", "x\n"});
      break;
    case 2:
      s += junk(r, 20) + "\n";
      break;
    case 3:
      s += blankline(r);
      break;
    case 4:
      s += r.chance(10) ? longline(r, "abcdq 0123456789-")
                        : r.pick<std::string>({"A\n", "e\n", "1\n", "\n", "abc\n", "x\n"});
      break;
    case 5:
      s += r.chance(10) ? "q\n" : "d\n";
      break;
    default:
      s += std::to_string(r.between(-100, 200)) + sep(r) +
           std::string(1, static_cast<char>('a' + r.below(4))) + "\n";
    }
  }
  return ending(r, s);
}

// No cheap oracle: the pay goes through single- and double-precision steps that only the
// program's own arithmetic repeats, so these runs catch crashes, hangs, statuses and two runs
// that differ; the pay rows of payroll_test compare the figures.
TEST(stress, payroll) { stress("payroll", progpath("payroll"), payroll_in, runcount(150), {0}); }

// ---- The filters ----

// The whole numbers at the start of in, one after another, as the C library's strtoll reads
// them, up to the first place where no number stands: the readers of tobase, primes and
// evenodd stop there too, so their results can be worked out apart from their own code.
std::vector<long long> wholes(const std::string &in) {
  std::vector<long long> r;
  for (const char *p = in.c_str();;) {
    char *stop = nullptr;
    long long v = std::strtoll(p, &stop, 10);
    if (stop == p) return r;
    r.push_back(v);
    p = stop;
  }
}

std::int32_t as32(long long v) {
  return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Adds to *fault what tells out from the output the oracle expects.
void against(const std::string &want, const std::string &out, std::string *fault) {
  if (out == want) return;
  std::size_t at = 0;
  while (at < out.size() && at < want.size() && out[at] == want[at]) at++;
  *fault += "differs from the oracle at byte " + std::to_string(at) + ": expected \"" +
            want.substr(at, 60) + "\", got \"" + out.substr(at, 60) + "\"\n";
}

// Each exponent below 10^5 in magnitude and all of them below 10^6 keep a powcalc run quick.
bool powcalc_quick(const std::string &in) {
  if (in.empty()) return true;
  FILE *f = fmemopen(const_cast<char *>(in.data()), in.size(), "r");
  powcalc_work w = powcalc_steps(f);
  std::fclose(f);
  return w.largest < 100000 && w.total < 1000000;
}

std::string powcalc_base(rng &r) {
  switch (r.below(6)) {
  case 0:
    return r.pick<std::string>(
        {"inf", "-inf", "nan", "-nan", "infinity", "INF", "NaN", "0x1p3", "-0x1.8p1"});
  case 1:
    return r.pick<std::string>(
        {"1e308", "-1e308", "1e-320", "1e400", "-0", "0", ".5", "5.", "0.001", "9.9"});
  case 2:
    return limitnum(r);
  default:
    return std::to_string(r.between(-20, 20)) +
           (r.chance(40) ? "." + std::to_string(r.below(1000)) : "");
  }
}

std::string powcalc_exp(rng &r) {
  switch (r.below(6)) {
  // Past the 32-bit range an exponent counts as 2147483647 or -2147483648.
  case 0:
    return r.pick<std::string>({"4294967296", "4294967301", "-4294967299", "8589934593",
                                "99999999999999999999", "-99999999999999999999"});
  case 1:
    return std::to_string(r.between(-99999, 99999));
  case 2:
    return r.pick<std::string>({"0", "-0", "+3", "1", "-1", "0003"});
  default:
    return std::to_string(r.between(-30, 30));
  }
}

std::string powcalc_in(rng &r) {
  for (;;) {
    std::string s;
    for (long long n = r.between(0, 20); n > 0; n--) {
      std::string exp = powcalc_exp(r);
      // Only a base whose chain settles at once keeps an exponent past the range quick.
      std::string base = exp.size() < 10
                             ? powcalc_base(r)
                             : r.pick<std::string>({"0", "-0", "1", "-1", "inf", "nan"});
      s += base + sep(r) + exp + sep(r);
      if (r.chance(5)) s += blankline(r);
      if (r.chance(4)) s += straysign(r) + sep(r);
      if (r.chance(3)) s += junk(r, 5);
    }
    if (r.chance(30)) s += r.pick<std::string>({"q\n", "quit\n", "3 q\n", "2 3.5\n", "x"});
    s = ending(r, s);
    if (powcalc_quick(s)) return s;
  }
}

// No cheap oracle: a power's last printed digits depend on the program's own order of
// multiplications, so these runs catch crashes, hangs, statuses and two runs that differ.
TEST(stress, powcalc) { stress("powcalc", progpath("powcalc"), powcalc_in, runcount(150), {0}); }

std::string tobase_in(rng &r) {
  std::string s;
  for (long long n = r.between(0, 30); n > 0; n--) {
    std::string num = r.chance(30)   ? limitnum(r)
                      : r.chance(10) ? straysign(r)
                                     : std::to_string(r.between(-1000, 100000));
    std::string base = r.chance(70)   ? std::to_string(r.between(2, 10))
                       : r.chance(50) ? std::to_string(r.between(-3, 12))
                                      : limitnum(r);
    s += num + sep(r) + base + sep(r);
    if (r.chance(5)) s += blankline(r);
    if (r.chance(3)) s += junk(r, 5);
    if (r.chance(2)) s += longline(r, " \t\n0123456789");
  }
  if (r.chance(30)) s += r.pick<std::string>({"q\n", "5 q\n", "10 2.5\n"});
  return ending(r, s);
}

// The digits of each pair as the standard library's to_chars writes the number's 64 bits in
// the base, as long as pairs come.
std::string tobase_out(const std::string &in, const std::string &out, int, std::string *fault) {
  std::vector<long long> n = wholes(in);
  std::string want = text::tobase::head;
  for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
    std::int32_t base = as32(n[i + 1]);
    if (base < 2 || base > 10) {
      want += text::tobase::range;
      continue;
    }
    char buf[72];
    auto end = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(n[i]), base).ptr;
    want += text::tobase::digits(std::string(buf, end).c_str());
  }
  against(want, out, fault);
  return out;
}

TEST(stress, tobase) {
  stress("tobase", progpath("tobase"), tobase_in, runcount(150), {0}, tobase_out);
}

// primes lists down from the one number it reads, so that number stays below 10^5; the
// numbers past the limits are negative and list nothing.
long long primes_number(const std::string &in) {
  if (in.empty()) return 0;
  FILE *f = fmemopen(const_cast<char *>(in.data()), in.size(), "r");
  long long n = primes_start(f);
  std::fclose(f);
  return n;
}

std::string primes_in(rng &r) {
  for (;;) {
    std::string s;
    for (long long n = r.between(0, 3); n > 0; n--)
      s += r.chance(50) ? blankline(r) : std::string(1, r.pick({' ', '\t', '\v', '\f', '\r'}));
    switch (r.below(6)) {
    case 0:
      s += limitnum(r);
      break;
    case 1:
      s += straysign(r);
      break;
    case 2:
      s += junk(r, 10);
      break;
    case 3:
      s += r.pick<std::string>(
          {"abc", "q", "25", "49", "121", "2", "1", "0", "-5", "+97", "0x10", "1e5"});
      break;
    default:
      s += std::to_string(r.between(-100, 99999));
    }
    s +=
        r.chance(50) ? "\n" : sep(r) + std::to_string(r.between(-100, 100000)) + junk(r, 10) + "\n";
    s = ending(r, s);
    if (primes_number(s) < 100000) return s;
  }
}

// Every number from the one read down to 2 that plain trial division finds prime, each with
// its tab; status 1 and the prompt alone when no number comes.
std::string primes_out(const std::string &in, const std::string &out, int status,
                       std::string *fault) {
  std::vector<long long> n = wholes(in);
  std::string want = text::primes::head;
  for (long long k = n.empty() ? 0 : n[0]; k >= 2; k--) {
    bool prime = true;
    for (long long d = 2; d * d <= k && prime; d++) prime = k % d != 0;
    if (prime) want += std::to_string(k) + "\t";
  }
  if (status != (n.empty() ? 1 : 0)) *fault += "status " + std::to_string(status) + "\n";
  against(want, out, fault);
  return out;
}

TEST(stress, primes) {
  stress("primes", progpath("primes"), primes_in, runcount(100), {0, 1}, primes_out);
}

std::string evenodd_in(rng &r) {
  std::string s;
  for (long long n = r.between(0, 40); n > 0; n--) {
    switch (r.below(12)) {
    case 0:
      s += limitnum(r);
      break;
    case 1:
      s += r.chance(30) ? straysign(r) : junk(r, 3);
      break;
    case 2:
      s += r.chance(20) ? "0" : r.pick<std::string>({"3.7", "-0", "+5", "q"});
      break;
    case 3:
      s += r.chance(5) ? longline(r, " \t\n123456789-") : blankline(r);
      break;
    default:
      s += std::to_string(r.between(-2147483647, 2147483647) / (r.chance(50) ? 1 : 1000000));
    }
    s += sep(r);
  }
  return ending(r, s);
}

// The counts of the even and odd numbers before a 0 or the first place where none stands,
// their sums wrapped to 32 bits as two's complement does, and the truncated means.
std::string evenodd_out(const std::string &in, const std::string &out, int, std::string *fault) {
  long long count[2] = {0, 0}, sum[2] = {0, 0};
  for (long long v : wholes(in)) {
    std::int32_t num = as32(v);
    if (num == 0) break;
    int odd = num % 2 != 0;
    count[odd]++;
    sum[odd] += num;
  }
  auto wrap = [](long long v) {
    long long low = v & 0xffffffffLL;
    return low >= 0x80000000LL ? low - 0x100000000LL : low;
  };
  auto mean = [&](int k) { return count[k] ? wrap(sum[k]) / count[k] : 0; };
  std::string want = text::evenodd::asks(static_cast<int>(count[0] + count[1]) + 1) +
                     text::evenodd::even(count[0], wrap(sum[0]), mean(0)) +
                     text::evenodd::odd(count[1], wrap(sum[1]), mean(1));
  against(want, out, fault);
  return out;
}

TEST(stress, evenodd) {
  stress("evenodd", progpath("evenodd"), evenodd_in, runcount(150), {0}, evenodd_out);
}

std::string countei_in(rng &r) {
  std::string s;
  for (long long n = r.between(0, 40); n > 0; n--) {
    switch (r.below(10)) {
    case 0:
      s += junk(r, 30);
      break;
    case 1:
      s += r.chance(10) ? longline(r, "eiEI ei\n#") : blankline(r);
      break;
    case 2:
      s += r.chance(30) ? "#" : "\n";
      break;
    default:
      s += r.pick<std::string>(
          {"ei", "eiei", "receive", "their", "deceit", "EI", "e i", "e\ni", "ie", " "});
    }
  }
  return ending(r, s);
}

// The count of "ei" as string::find finds it in the text before the first "#".
std::string countei_out(const std::string &in, const std::string &out, int, std::string *fault) {
  std::string text = in.substr(0, in.find('#'));
  int n = 0;
  for (std::size_t at = text.find("ei"); at != std::string::npos; at = text.find("ei", at + 2)) n++;
  against(text::countei::count(n), out, fault);
  return out;
}

TEST(stress, countei) {
  stress("countei", progpath("countei"), countei_in, runcount(150), {0}, countei_out);
}

// ---- Limits ----

// A small stack (ulimit -s 64) changes nothing: each session gives the bytes and the status
// it gives with the usual stack. The environment, which lies on the stack too, is made as
// large as a busy shell's (24 KB), so that what is left is what a user may really have.
struct limitrow {
  std::string name;
  const char *prog;
  std::string in;
};

// Every function of the workbench over a filled array, with the parameters each one reads.
std::string everyfunction() {
  std::string s = "a\n12\nb\n5 -3 9 0 9 -7 2 2 100 -100 4 1\n\nc\nd\n";
  for (int fn = 1; fn <= 31; fn++) {
    s += std::to_string(fn) + "\n";
    if (parameters(fn) == reads::range) s += "1 10\n";
    if (parameters(fn) == reads::number) s += "3\n";
  }
  return s + "0\n\ng\n";
}

std::string longtext() {
  std::string s;
  for (int i = 0; i < 40000; i++) s += "receive their deceit ";
  return s + "#";
}

// Regression: countei kept a 64 KiB buffer on the stack and the workbench its 40 KB state;
// both crashed with a 64 KiB stack.
const limitrow stackrows[] = {
    {"massives_every_function", "massives", everyfunction()},
    {"massives_largest_listing", "massives", "a\n10000\nb\ng\nc\ng\n"},
    {"accmachine_run", "accmachine", ""},
    {"guessnum_game", "guessnum", "l\nb\nl\nb\nl\nb\ny\n"},
    {"payroll_cycles", "payroll", "40\na\n50\nb\nx\n-5\nc\nq\n"},
    {"powcalc_pairs", "powcalc", "2 10\n1.1 100000\n-2 2147483647\n0 0\nq\n"},
    {"tobase_deepest_digits", "tobase", "-1 2\n-9223372036854775808 2\n255 8\nq\n"},
    {"evenodd_list", "evenodd", "1 2 3 -7 2147483647 4294967296 0\n"},
    {"countei_long_text", "countei", longtext()},
    {"primes_million", "primes", "1000000\n"},
};

class limits : public testing::TestWithParam<limitrow> {};

TEST_P(limits, small_stack_changes_nothing) {
  const limitrow &r = GetParam();
  ASSERT_EQ(setenv("STRESS_BALLAST", std::string(24 << 10, 'x').c_str(), 1), 0);
  outcome usual = runprog(progpath(r.prog), r.in);
  runopts opts;
  opts.stack_limit = 64L << 10;
  outcome small = runprog(progpath(r.prog), r.in, opts);
  std::string fault;
  EXPECT_FALSE(usual.timedout);
  EXPECT_EQ(usual.err, "");
  expect_outcome(small, unaddress(usual.out, &fault), usual.status,
                 [](const std::string &out, std::string *f) { return unaddress(out, f); });
  EXPECT_EQ(fault, "");
  unsetenv("STRESS_BALLAST");
}

INSTANTIATE_TEST_SUITE_P(stack, limits, testing::ValuesIn(stackrows), rowname);

TEST(limits, rows_for_every_program) {
  EXPECT_EQ(uncovered(stackrows, &limitrow::prog, takes::all), "");
}

// Every program has a stress run of its own, named after it.
TEST(stress, run_for_every_program) { EXPECT_EQ(untested("stress", takes::all), ""); }

// A 24 KiB stack, with a small environment of 4 KiB: the same bytes and status again and
// again, since where the stack starts, and so how much of it is left, changes from run to
// run. Regression: primes kept 8 KB of cgroup buffers and a 6 KB table on its stack, and
// about one run in four crashed.
TEST_P(limits, tiny_stack_changes_nothing) {
  if (sanitizers) GTEST_SKIP() << "the sanitizers' own frames need more stack";
  const limitrow &r = GetParam();
  ASSERT_EQ(setenv("STRESS_BALLAST", std::string(4 << 10, 'x').c_str(), 1), 0);
  outcome usual = runprog(progpath(r.prog), r.in);
  runopts opts;
  opts.stack_limit = 24L << 10;
  std::string fault;
  std::string want = unaddress(usual.out, &fault);
  for (int i = 0; i < 30 && !HasFailure(); i++)
    expect_outcome(runprog(progpath(r.prog), r.in, opts), want, usual.status,
                   [](const std::string &out, std::string *f) { return unaddress(out, f); });
  EXPECT_EQ(fault, "");
  unsetenv("STRESS_BALLAST");
}

}  // namespace
