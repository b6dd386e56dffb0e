// What each program that reads input prints before its first read, taken from its texts.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "texts.h"

struct firstprompt {
  const char *name;    // the program
  std::string prompt;  // everything printed before the first read
};

inline const firstprompt prompts[] = {
    {"massives", text::massives::title + text::massives::menu},
    {"guessnum", text::guessnum::asks({50})},
    {"payroll", text::payroll::hours},
    {"powcalc", text::powcalc::head},
    {"tobase", text::tobase::head},
    {"primes", text::primes::head},
    {"evenodd", text::evenodd::asks(1)},
    {"countei", text::countei::head},
};

// The first prompt of the program called name. A name without one stops the tests at once:
// an empty prompt would quietly pass wherever nothing printed is expected.
inline const std::string &promptof(std::string_view name) {
  for (const firstprompt &p : prompts)
    if (name == p.name) return p.prompt;
  std::fprintf(stderr, "tests/prompts.h has no first prompt of %.*s\n",
               static_cast<int>(name.size()), name.data());
  std::abort();
}
