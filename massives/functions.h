// The thirty functions of the workbench's selector. Each function number has its row in the
// table of range or in that of find, and nowhere else: the selector hands a number to the
// routine whose table holds it, and the tests take the numbers from here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// The selector's functions are numbered 1 to FUNCTIONS; 0 leaves it.
constexpr std::int32_t FUNCTIONS = 30;

// The functions over typed index ranges and over the whole array, which range serves.
namespace rangeops {

// What a function reads after its heading, and so which elements it examines.
enum class pick : std::uint8_t {
  all,    // nothing; every element
  value,  // a typed number; every element
  span,   // a typed index range, both ends included
  quiet,  // the same, but a rejected range is asked again without a prompt
  open,   // a typed index range without its upper end
};

// How an element is judged: against the typed number, or against the best one so far.
enum class test : std::uint8_t { none, above, below };

// What a function prints after it has read what it needs.
enum class shows : std::uint8_t {
  extremes,  // the text with the largest and the smallest element
  steps,     // an index line for each number from the smallest element below the largest
  matches,   // an index line for each element that passes, or the text with the typed number
  best,      // the text with the range and its largest (above) or smallest (below) element
  total,     // the text with the range and the sum of its elements
  mean,      // the text with the range and the truncated mean of its elements
  indices,   // an index line for each index examined
  spread,    // the text with the smallest, the largest element and their difference
};

struct op {
  std::int32_t fn;
  pick sel;
  test cmp;
  shows out;
  const char *heading;
  const char *text;  // the format of the result line, if there is one
};

inline constexpr const char *minmax = "\tFinding max and min int in massive.";
inline constexpr const char *sumhead = "\tEnter Range.";
inline constexpr const char *meanhead = "\tEnter Range where find arithmetic mean\\n.";
inline constexpr const char *sumline = "Sum betveen [%d] and [%d] is %d.\n\n";
inline constexpr const char *meanline = "arithmetic mean betveen [%d] and [%d] is %d.\n\n";

inline constexpr op table[] = {
    {1, pick::all, test::none, shows::extremes, minmax,
     "Max massive int is %d.\nMin massive int is %d.\n\n"},
    {2, pick::span, test::above, shows::best, "\tEnter Range where find max int.",
     "Max massive int betveen [%d] and [%d] is %d.\n\n"},
    {3, pick::quiet, test::below, shows::best, "\tEnter Range where find min int.",
     "Min massive int betveen [%d] and [%d] is %d.\n\n"},
    {4, pick::value, test::above, shows::matches, "\tInput int to find all higher int.",
     "int > %d not found."},
    {5, pick::value, test::below, shows::matches, "\tInput int to find all lower int.",
     "int < %d not found."},
    {10, pick::span, test::none, shows::total, sumhead, sumline},
    {11, pick::span, test::none, shows::mean, meanhead, meanline},
    {12, pick::span, test::none, shows::mean, meanhead, meanline},
    {13, pick::all, test::none, shows::steps, minmax, nullptr},
    {16, pick::span, test::none, shows::total, sumhead, sumline},
    {17, pick::open, test::none, shows::indices, "\tInput Range to find index in between\\n.",
     nullptr},
    {18, pick::open, test::none, shows::spread,
     "\tInput Range to find diff between min and max\\n.", "min - %d\tmax - %d\tdiff - %d\n"},
};

}  // namespace rangeops

// The searches, filters and means, which find serves.
namespace findops {

// What a function reads after its prompt, and so what the elements are judged against.
enum class pick : std::uint8_t {
  none,    // nothing; the threshold is 0
  k,       // a typed number k
  smallk,  // a typed number k below the size
  mean,    // nothing; the threshold is the mean of the array
};

// How an element is judged against the threshold, or against another element.
enum class test : std::uint8_t { above, below, multiple, equal };

// What a function prints.
enum class shows : std::uint8_t {
  last,  // the text with the last element that passes, or the line none
  list,  // an element line for each element that passes, then the text with their number
  sum,   // the text with the sum of the elements that pass
  pair,  // the text with the passing pair of the greatest first index, or the line none
};

struct op {
  std::int32_t fn;
  pick sel;
  test cmp;
  shows out;
  const char *prompt;
  const char *text;  // the format of the result, if there is one
  const char *none;  // the line printed when no element passes, if there is one
};

inline constexpr const char *lowerk = "find all int that lower k\nInput: ";
inline constexpr const char *higherk = "find all int higher lower k\nInput: ";
inline constexpr const char *modask = "find all modules of k\nInput: ";
inline constexpr const char *meanask = "find all int higher lower mean\nInput: ";
inline constexpr const char *lastpos = "last positive int: [%3d]\t{%p}\t%d\n";
inline constexpr const char *lastneg = "last negative int: [%3d]{%p}\t%d\n";
inline constexpr const char *nopos = "positive int is not found.";
inline constexpr const char *noneg = "negative int is not found.";
inline constexpr const char *summ = "summ - %d\n";

inline constexpr op table[] = {
    {6, pick::none, test::above, shows::last, nullptr, lastpos, nopos},
    {7, pick::none, test::below, shows::last, nullptr, lastneg, noneg},
    {8, pick::none, test::above, shows::last, nullptr, lastpos, nopos},
    {9, pick::none, test::below, shows::last, nullptr, lastneg, noneg},
    {14, pick::smallk, test::multiple, shows::list, modask, "Num of modules - %d", nullptr},
    {15, pick::none, test::equal, shows::pair, nullptr, "elements between [%d] and [%d] - %d",
     "Error same elements not found!"},
    {19, pick::k, test::below, shows::list, lowerk, nullptr, nullptr},
    {20, pick::k, test::above, shows::list, higherk, nullptr, nullptr},
    {21, pick::k, test::below, shows::sum, lowerk, summ, nullptr},
    {22, pick::k, test::above, shows::sum, higherk, summ, nullptr},
    {23, pick::k, test::below, shows::list, lowerk, nullptr, nullptr},
    {24, pick::k, test::above, shows::list, higherk, nullptr, nullptr},
    {25, pick::mean, test::below, shows::list, meanask, nullptr, nullptr},
    {26, pick::mean, test::above, shows::list, meanask, nullptr, nullptr},
    {27, pick::mean, test::below, shows::list, meanask, nullptr, nullptr},
    {28, pick::mean, test::above, shows::list, meanask, nullptr, nullptr},
    {29, pick::mean, test::below, shows::sum, meanask, summ, nullptr},
    {30, pick::mean, test::above, shows::sum, meanask, summ, nullptr},
};

}  // namespace findops

// The row of function fn in a table whose rows start with their function number, or nullptr
// when the table has no such row.
template <typename row, std::size_t n>
[[nodiscard]] constexpr const row *lookup(const row (&table)[n], std::int32_t fn) {
  for (const row &r : table)
    if (r.fn == fn) return &r;
  return nullptr;
}

// The number of rows that function fn has in the two tables together.
constexpr int owners(std::int32_t fn) {
  int n = 0;
  for (const rangeops::op &o : rangeops::table) n += o.fn == fn;
  for (const findops::op &o : findops::table) n += o.fn == fn;
  return n;
}

// Whether every function number has exactly one row, and no other number has any.
constexpr bool oneowner() {
  for (std::int32_t fn = 1; fn <= FUNCTIONS; fn++)
    if (owners(fn) != 1) return false;
  return std::size(rangeops::table) + std::size(findops::table) ==
         static_cast<std::size_t>(FUNCTIONS);
}
static_assert(oneowner(), "each function number from 1 to 30 has one row, in one table");
