// Every text a program prints, as tests/texts.h writes it, is told in that program's page,
// so that a user who meets it can look it up. The page is read as mandoc renders it, one
// paragraph a line; a text is checked piece by piece, where these cut it:
//   - its control characters (line ends, tabs), which a page shows as breaks or as \t;
//   - the number 12345, which a row puts where the program fills in a value (a %d): the
//     page names that value with a word of its own.
// Each piece, its runs of blanks taken as one and its blanks at either end dropped, must
// appear in the page; a piece without a letter ("] and [", "{@}") says nothing a reader
// looks up and is passed over.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "coverage.h"
#include "texts.h"

namespace {

constexpr long long fill = 12345;  // where the program prints a number
const char *const fills = "12345";

struct textrow {
  const char *prog;
  const char *name;  // the text's name in texts.h
  std::string text;
};

void PrintTo(const textrow &r, std::ostream *os) { *os << r.prog << "::" << r.name; }

namespace m = text::massives;
namespace g = text::guessnum;

const textrow rows[] = {
    {"massives", "title", m::title},
    {"massives", "menu", m::menu},
    {"massives", "sizedlg", m::sizedlg},
    {"massives", "filldlg", m::filldlg},
    {"massives", "funcs", m::funcs},
    {"massives", "listhead", m::listhead},
    {"massives", "extremes", m::extremes},
    {"massives", "maxrange", m::maxrange},
    {"massives", "threshold", m::threshold},
    {"massives", "multiples", m::multiples},
    {"massives", "nosize", m::nosize},
    {"massives", "nofill", m::nofill},
    {"massives", "inputerr", m::inputerr},
    {"massives", "sizeerr", m::sizeerr},
    {"massives", "toobig", m::toobig},
    {"massives", "errinput", m::errinput},
    {"massives", "outofrange", m::outofrange},
    {"massives", "echo", m::echo(fill, fill)},
    {"massives", "again", m::again},
    {"massives", "invalid", m::invalid(fill)},
    {"massives", "rangeask", m::rangeask},
    {"massives", "minrange", m::minrange},
    {"massives", "sumrange", m::sumrange},
    {"massives", "meanrange", m::meanrange},
    {"massives", "betweenrange", m::betweenrange},
    {"massives", "diffrange", m::diffrange},
    {"massives", "below0", m::below0},
    {"massives", "order", m::order},
    {"massives", "overmax", m::overmax(fill)},
    {"massives", "lowthreshold", m::lowthreshold},
    {"massives", "lowerk", m::lowerk},
    {"massives", "higherk", m::higherk},
    {"massives", "meanask", m::meanask},
    {"massives", "largest", m::largest(fill, fill, fill)},
    {"massives", "smallest", m::smallest(fill, fill, fill)},
    {"massives", "rangesum", m::rangesum(fill, fill, fill)},
    {"massives", "rangemean", m::rangemean(fill, fill, fill)},
    {"massives", "bounds", m::bounds(fill, fill)},
    {"massives", "spread", m::spread(fill, fill, fill)},
    {"massives", "notabove", m::notabove(fill)},
    {"massives", "notbelow", m::notbelow(fill)},
    {"massives", "shood", m::shood(fill)},
    {"massives", "modules", m::modules(fill)},
    {"massives", "summ", m::summ(fill)},
    {"massives", "pairline", m::pairline(fill, fill)},
    {"massives", "lastpos", m::lastpos},
    {"massives", "lastneg", m::lastneg},
    {"massives", "nopos", m::nopos},
    {"massives", "noneg", m::noneg},
    {"massives", "nopair", m::nopair},
    {"massives", "listline", m::listline(fill, fill)},
    {"massives", "idx", m::idx(fill)},
    {"massives", "elem", m::elem(fill, fill)},
    {"massives", "telem", m::telem(fill, fill)},
    {"accmachine", "stop", text::accmachine::stop(fill, fill)},
    {"accmachine", "err", text::accmachine::err},
    {"guessnum", "intro", g::intro},
    {"guessnum", "question", g::question},
    {"guessnum", "answer", g::answer},
    {"guessnum", "asks", g::asks({fill})},
    {"guessnum", "found", g::found(fill, fill)},
    {"payroll", "hours", text::payroll::hours},
    {"payroll", "err", text::payroll::err},
    {"payroll", "menu", text::payroll::menu},
    {"payroll", "pay", text::payroll::pay(fills, fills, fills)},
    {"powcalc", "next", text::powcalc::next},
    {"powcalc", "head", text::powcalc::head},
    {"powcalc", "refuse", text::powcalc::refuse},
    {"powcalc", "said", text::powcalc::said(fills)},
    {"tobase", "next", text::tobase::next},
    {"tobase", "head", text::tobase::head},
    {"tobase", "range", text::tobase::range},
    {"tobase", "digits", text::tobase::digits(fills)},
    {"primes", "head", text::primes::head},
    {"evenodd", "asks", text::evenodd::asks(1)},
    {"evenodd", "even", text::evenodd::even(fill, fill, fill)},
    {"evenodd", "odd", text::evenodd::odd(fill, fill, fill)},
    {"countei", "head", text::countei::head},
    {"countei", "count", text::countei::count(fill)},
};

// The builders in texts.h that only make the texts above, and print nothing of their own.
const std::set<std::string> builders = {"massives::pad", "massives::ranged", "evenodd::totals"};

std::string here() {
  std::string f = __FILE__;
  return f.substr(0, f.rfind('/'));
}

// s with every run of blanks as one blank, and none at either end.
std::string squeeze(const std::string &s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The page of prog as mandoc renders it, overstrikes removed and blanks squeezed; empty when
// it cannot be rendered.
std::string rendered(const std::string &prog) {
  std::string page;
  for (const char *s : {".1", ".6"}) {
    std::string p = here() + "/../man/" + prog + s;
    if (std::ifstream(p)) page = p;
  }
  std::string cmd = "LC_ALL=C.UTF-8 mandoc -T utf8 -O width=1000 '" + page + "' 2>/dev/null";
  FILE *f = popen(cmd.c_str(), "r");
  if (!f) return "";
  std::string out;
  for (int c; (c = std::getc(f)) != EOF;) {
    if (c == '\b') {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out += static_cast<char>(c);
  }
  pclose(f);
  return squeeze(out);
}

// The pieces of text that a page must show, as the opening comment cuts them.
std::vector<std::string> pieces(const std::string &text) {
  std::vector<std::string> out;
  std::string cur;
  auto cut = [&] {
    std::string p = squeeze(cur);
    cur.clear();
    for (unsigned char c : p)
      if (c >= 0x80 || std::isalpha(c)) return out.push_back(p);
  };
  for (std::size_t i = 0; i < text.size(); i++) {
    if (text.compare(i, 5, fills) == 0) {
      cut();
      i += 4;
    } else if (static_cast<unsigned char>(text[i]) < 0x20) {
      cut();
    } else {
      cur += text[i];
    }
  }
  cut();
  return out;
}

bool mandoc() { return std::system("command -v mandoc >/dev/null 2>&1") == 0; }

class page : public testing::TestWithParam<textrow> {};

TEST_P(page, tells_the_text) {
  const textrow &r = GetParam();
  if (!mandoc()) {
    if (std::getenv("CI")) FAIL() << "mandoc is not installed: the pages cannot be read";
    GTEST_SKIP() << "mandoc is not installed";
  }
  const std::string shown = rendered(r.prog);
  ASSERT_FALSE(shown.empty()) << "no page rendered for " << r.prog;
  for (const std::string &p : pieces(r.text))
    EXPECT_NE(shown.find(p), std::string::npos) << "the page does not show \"" << p << "\"";
}

std::string rowname(const testing::TestParamInfo<textrow> &info) {
  return std::string(info.param.prog) + "_" + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(texts, page, testing::ValuesIn(rows), rowname);

TEST(page, rows_for_every_program) { EXPECT_EQ(uncovered(rows, &textrow::prog, takes::all), ""); }

// The name that line declares after the words lead, or "" when it does not begin with them.
std::string declared(const std::string &line, const std::string &lead) {
  if (line.compare(0, lead.size(), lead) != 0) return "";
  std::size_t end = lead.size();
  while (end < line.size() &&
         (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_'))
    end++;
  return line.substr(lead.size(), end - lead.size());
}

// A text added to texts.h without a row here fails by name.
TEST(page, rows_for_every_text) {
  std::ifstream in(here() + "/texts.h");
  ASSERT_TRUE(in) << "cannot read texts.h";
  std::set<std::string> named = builders;
  for (const textrow &r : rows) named.insert(std::string(r.prog) + "::" + r.name);
  std::string prog, missing;
  for (std::string line; std::getline(in, line);) {
    if (std::string ns = declared(line, "namespace "); !ns.empty()) prog = ns;
    for (const char *lead : {"inline std::string ", "inline const std::string "}) {
      std::string name = declared(line, lead);
      if (!name.empty() && !named.count(prog + "::" + name)) missing += prog + "::" + name + " ";
    }
  }
  EXPECT_EQ(missing, "");
}

}  // namespace
