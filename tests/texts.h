// The programs' own texts as the tests expect them, each written out once: a namespace per
// program under text::, with builders for the lines that carry numbers. A test names the
// text it expects from here, so that a changed byte in a program fails every test that
// sees it, and no two tests can disagree on what the program prints.
#pragma once

#include <cstddef>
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

// The main menu's answers to a command it cannot carry out yet, or does not know.
inline const std::string nosize = "\n\tSet massive size first.\n\n";
inline const std::string nofill = "\n\tFill Massive first.\n\n";
inline const std::string inputerr = "Input Err\n\n";
// The size dialogue's refusals: of a word, and the words before it for a number too large.
inline const std::string sizeerr = "Input Err\nInput: ";
inline const std::string toobig = "Input cannot be >10000";
// The fill's refusals of a word and of a jump past the size.
inline const std::string errinput = "ErrInput\n";
inline const std::string outofrange = "e is out of range.\n";

// The echo of element k, which the fill has just set to v.
inline std::string echo(int k, long long v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Massive - [%d]\t%lld\n", k, v);
  return buf;
}

// The selector's prompt for the next function number.
inline const std::string again = "Input: ";
inline std::string invalid(long long fn) {
  return "Function number " + std::to_string(fn) + " invalid.\n";
}

// The prompt of every range, and the headings with it of the functions that read one.
inline const std::string rangeask = "Input: min max\nInput: ";
inline const std::string minrange = "\tEnter Range where find min int.\n" + rangeask;
inline const std::string sumrange = "\tEnter Range.\n" + rangeask;
inline const std::string meanrange = "\tEnter Range where find arithmetic mean\\n.\n" + rangeask;
inline const std::string betweenrange = "\tInput Range to find index in between\\n.\n" + rangeask;
inline const std::string diffrange =
    "\tInput Range to find diff between min and max\\n.\n" + rangeask;
// The complaints about a range.
inline const std::string below0 = "min cannot be below 0!\n";
inline const std::string order = "min cannot be bigger than max!\n";
inline std::string overmax(long long size) {
  return "max cannot be bigger " + std::to_string(size) + "!\n";
}

// The prompts of function 5, of 19 and 21 (lower), 20 and 22 (higher) and of the means.
inline const std::string lowthreshold = "\tInput int to find all lower int.\n\nInput: ";
inline const std::string lowerk = "find all int that lower k\nInput: ";
inline const std::string higherk = "find all int higher lower k\nInput: ";
inline const std::string meanask = "find all int higher lower mean\nInput: ";

// A result line over the range lo to hi with its value.
inline std::string ranged(const char *what, long long lo, long long hi, long long v) {
  return std::string(what) + " betveen [" + std::to_string(lo) + "] and [" + std::to_string(hi) +
         "] is " + std::to_string(v) + ".\n\n";
}
inline std::string largest(long long lo, long long hi, long long v) {
  return ranged("Max massive int", lo, hi, v);
}
inline std::string smallest(long long lo, long long hi, long long v) {
  return ranged("Min massive int", lo, hi, v);
}
inline std::string rangesum(long long lo, long long hi, long long v) {
  return ranged("Sum", lo, hi, v);
}
inline std::string rangemean(long long lo, long long hi, long long v) {
  return ranged("arithmetic mean", lo, hi, v);
}
inline std::string bounds(long long max, long long min) {
  return "Max massive int is " + std::to_string(max) + ".\nMin massive int is " +
         std::to_string(min) + ".\n\n";
}
inline std::string spread(long long min, long long max, long long diff) {
  return "min - " + std::to_string(min) + "\tmax - " + std::to_string(max) + "\tdiff - " +
         std::to_string(diff) + "\n";
}
inline std::string notabove(long long k) { return "int > " + std::to_string(k) + " not found."; }
inline std::string notbelow(long long k) { return "int < " + std::to_string(k) + " not found."; }
inline std::string shood(long long size) { return "k shood be lower than " + std::to_string(size); }
inline std::string modules(long long n) { return "Num of modules - " + std::to_string(n); }
inline std::string summ(long long v) { return "summ - " + std::to_string(v) + "\n"; }
inline std::string pairline(long long i, long long j) {
  return "elements between [" + std::to_string(i) + "] and [" + std::to_string(j) + "] - " +
         std::to_string(j - i);
}
inline const std::string lastpos = "last positive int: ";
inline const std::string lastneg = "last negative int: ";
inline const std::string nopos = "positive int is not found.\n";
inline const std::string noneg = "negative int is not found.\n";
inline const std::string nopair = "Error same elements not found!\n";

// The lines that carry an address, which the tests show as "@": a listing's line, an index
// line, an element line, and the element line of functions 6 and 8 with its tab.
// The text before, then i right-aligned in width columns.
inline std::string pad(const char *before, long long i, std::size_t width) {
  std::string digits = std::to_string(i), s = before;
  s.append(width > digits.size() ? width - digits.size() : 0, ' ');
  return s += digits;
}
inline std::string listline(long long i, long long v) {
  return pad(" | [", i, 6) + "]\t@\t" + std::to_string(v) + "\n";
}
inline std::string idx(long long i) { return pad("[", i, 3) + "]\t{@}\n"; }
inline std::string elem(long long i, long long v) {
  return pad("[", i, 3) + "]{@}\t" + std::to_string(v) + "\n";
}
inline std::string telem(long long i, long long v) {
  return pad("[", i, 3) + "]\t{@}\t" + std::to_string(v) + "\n";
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
