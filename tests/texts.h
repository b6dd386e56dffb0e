// The programs' own texts as the tests expect them, each written out once: a namespace per
// program under text::, with builders for the lines that carry numbers. A test names the
// text it expects from here, so that a changed byte in a program fails every test that
// sees it, and no two tests can disagree on what the program prints.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

namespace text {

namespace massives {

inline const std::string title = "Test massives and pointers\n";
inline const std::string menu =
    "\t\tMain menu\n\tMassive manipulation\na. SetMassiveSize\nb. FillMassive\nc. ViewMassive\n"
    "d. SelectFunc\n\n\tExit - g\n\n\n";
inline const std::string sizedlg =
    "\t\tSetMassiveSize\nSet Massive Size - input integer\nExit from this menu - input "
    "0\n\n\nInput: ";
inline const std::string filldlg =
    "\t\tFill Massive\nYou can devide elements with space or enter.\n"
    "You also can decide to from which element start with e.\nTo exit input g.\n\n\nInput: ";
inline const std::string funcs =
    "\t\tFunctions\t(my - 7|16|24)\n\tRange Operations\n2. Find Max Range\n3. Find Min Range\n"
    "10. Sum Range\n11. Average Range\n18. Diff Min Max Range\n\n\tValue Search\n"
    "6. Find Last Positive\n7. Find Last Negative\n\n\tIndex Search\n8. Find Last Positive Index\n"
    "9. Find Last Negative Index\n13. Find Indices Between\n17. Find Indices Value Range\n\n"
    "\tValue Filtering\n4. Find Indices Above\n5. Find Indices Below\n19. Count Below Value\n"
    "20. Count Above Value\n21. Sum Below Value\n22. Sum Above Value\n23. Find Indices Below "
    "Value\n"
    "24. Find Indices Above Value\n\n\tAverage Comparisons\n25. Count Above Average\n"
    "26. Count Below Average\n27. Find Indices Below Average\n28. Find Indices Above Average\n"
    "29. Sum Below Average\n30. Sum Above Average\n\n\tSpecial Conditions\n1. Find Min Max\n"
    "12. Average Range\n14. Count Multiples\n15. Count Between Equals\n16. Sum Value Range\n\n"
    "\tExit - 0\n";
// The heading of a listing, of function 1's extremes and function 13's indices, and the
// prompts of function 2 (a range), 4 (a threshold) and 14 (a divisor).
inline const std::string listhead = "\t\tView Massive\n";
inline const std::string extremes = "\tFinding max and min int in massive.\n";
inline const std::string maxrange = "\tEnter Range where find max int.\nInput: min max\nInput: ";
inline const std::string threshold = "\tInput int to find all higher int.\n\nInput: ";
inline const std::string multiples = "find all modules of k\nInput: ";

// The echo of element k, which the fill has just set to v.
inline std::string echo(int k, long long v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Massive - [%d]\t%lld\n", k, v);
  return buf;
}

}  // namespace massives

namespace accmachine {

// The line of a stop instruction, with the accumulator and the pc it stopped at.
inline std::string stop(long long acc, long long pc) {
  return "STOP\t ACC = " + std::to_string(acc) + "\t PC = " + std::to_string(pc);
}
// The end of a run that meets an opcode or a cell it cannot execute.
inline const std::string err = "err\n";

}  // namespace accmachine

namespace guessnum {

inline const std::string intro =
    "Загадайте число 0 - 100, я буду его отгадывать\n"
    "Вы должны сказать, это число меньше, больше или это оно\n"
    "За ответ принимается только l(Меньше) b(Больше) y(Оно)\n";
// What stands before the guess in a question, and before the number in the final text.
inline const std::string question = "Это число ";
inline const std::string answer = "Загаданное число - ";

// The questions about each guess in turn, after the opening lines.
inline std::string asks(std::initializer_list<int> guesses) {
  std::string s = intro;
  for (int g : guesses) s += question + std::to_string(g) + "?\n";
  return s;
}

inline std::string found(int n, int count) {
  return answer + std::to_string(n) + "\t Число угадываний - " + std::to_string(count);
}

}  // namespace guessnum

namespace payroll {

inline const std::string hours = "hours: ";
inline const std::string err = "input err\n";
inline const std::string menu =
    "Choose tarif:\n"
    "a) $8.75/h\tb) $9.33/h\n"
    "c) $10.00/h\td) $11.20/h\n"
    "q) exit\nInput: ";

inline std::string pay(const char *gross, const char *tax, const char *net) {
  return std::string("Acc: ") + gross + "\nTax: " + tax + "\nReceived: " + net + "\n";
}

}  // namespace payroll

namespace powcalc {

inline const std::string next = "Write: ";
inline const std::string head = "Write: num pow\t(q for exit)\n" + next;
inline const std::string refuse = "Result of 0 in pow 0 is undefind\n" + next;

// The result line of one pair and the prompt for the next.
inline std::string said(const char *line) { return line + ("\n" + next); }

}  // namespace powcalc

namespace tobase {

inline const std::string next = "Enter: ";
inline const std::string head = "Enter: num base(2-10)\t(q to quit):\n" + next;
inline const std::string range = "base is out of range\n" + next;

// The digits of one pair and the prompt for the next.
inline std::string digits(const char *d) { return d + ("\n" + next); }

}  // namespace tobase

namespace primes {

inline const std::string head = "Num: ";

}  // namespace primes

namespace evenodd {

// n prompts, one at the start and one after each number counted.
inline std::string asks(int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += "num: ";
  return s;
}

// The line of one kind of number, "eve" or "odd": how many, their sum and their mean.
inline std::string totals(const char *kind, long long n, long long sum, long long mean) {
  return std::string(kind) + " nums: " + std::to_string(n) + " \t " + kind +
         " summ: " + std::to_string(sum) + " \t mean: " + std::to_string(mean);
}

inline std::string even(long long n, long long sum, long long mean) {
  return totals("eve", n, sum, mean) + "\n";
}

inline std::string odd(long long n, long long sum, long long mean) {
  return totals("odd", n, sum, mean);
}

}  // namespace evenodd

namespace countei {

inline const std::string head = "count ei:\n";

inline std::string count(int n) { return head + "count: " + std::to_string(n); }

}  // namespace countei

}  // namespace text
