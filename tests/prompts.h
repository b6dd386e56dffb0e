// What each program that reads input prints before its first read.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

struct firstprompt {
  const char *name;    // the program
  std::string prompt;  // everything printed before the first read
};

inline const firstprompt prompts[] = {
    {"massives",
     "Test massives and pointers\n\t\tMain menu\n\tMassive manipulation\na. SetMassiveSize\n"
     "b. FillMassive\nc. ViewMassive\nd. SelectFunc\n\n\tExit - g\n\n\n"},
    {"guessnum",
     "Загадайте число 0 - 100, я буду его отгадывать\n"
     "Вы должны сказать, это число меньше, больше или это оно\n"
     "За ответ принимается только l(Меньше) b(Больше) y(Оно)\nЭто число 50?\n"},
    {"payroll", "hours: "},
    {"powcalc", "Write: num pow\t(q for exit)\nWrite: "},
    {"tobase", "Enter: num base(2-10)\t(q to quit):\nEnter: "},
    {"primes", "Num: "},
    {"evenodd", "num: "},
    {"countei", "count ei:\n"},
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
