// Whether a table the tests share has rows for every program of the build. The programs come
// from the build's own list (programs.h, made from cmake/programs.txt), so a program added
// there without rows fails here by name; a comment that names it is no row.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "programs.h"

enum class takes { all, readers };  // every program, or those that read input

// The names of the programs, each followed by a blank, that no row of rows is for:
// std::invoke(prog, row) gives the program a row is for.
template <typename Rows, typename Prog>
std::string uncovered(const Rows &rows, Prog prog, takes which) {
  std::string missing;
  for (const program_path &p : programs) {
    if (which == takes::readers && !p.reads) continue;
    bool found = false;
    for (const auto &row : rows)
      if (std::string_view(std::invoke(prog, row)) == p.name) found = true;
    if (!found) missing += std::string(p.name) + " ";
  }
  return missing;
}

// The same for the tests of the suite called suite: a test is for the program it is named
// after, alone or followed by "_" and what it does.
inline std::string untested(std::string_view suite, takes which) {
  std::string missing;
  const testing::UnitTest &unit = *testing::UnitTest::GetInstance();
  for (const program_path &p : programs) {
    if (which == takes::readers && !p.reads) continue;
    const std::string name = p.name;
    bool found = false;
    for (int i = 0; i < unit.total_test_suite_count(); i++) {
      const testing::TestSuite &s = *unit.GetTestSuite(i);
      if (suite != s.name()) continue;
      for (int j = 0; j < s.total_test_count(); j++) {
        std::string_view test = s.GetTestInfo(j)->name();
        if (test == name || test.starts_with(name + "_")) found = true;
      }
    }
    if (!found) missing += name + " ";
  }
  return missing;
}
