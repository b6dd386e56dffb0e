// The thirty functions of the workbench's selector. Each function number has its row in the
// table of range or in that of find, and nowhere else: the selector hands a number to the
// routine whose table holds it, and the tests take the numbers from here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// The selector's functions are numbered 1 to FUNCTIONS; 0 leaves it.
constexpr std::int32_t FUNCTIONS = 30;

// How a function judges an element against a number, or against the best one so far.
enum class test : std::uint8_t { none, above, below, multiple };

// Whether v is a multiple of k. Only 0 is a multiple of 0, and every value of 1 and -1,
// which also keeps INT32_MIN % -1 from being computed.
[[nodiscard]] constexpr bool ismultiple(std::int32_t v, std::int32_t k) {
  if (k == 0) return v == 0;
  if (k == 1 || k == -1) return true;
  return v % k == 0;
}

// Whether element v passes cmp against t; with none, no element does.
[[nodiscard]] constexpr bool passes(test cmp, std::int32_t v, std::int32_t t) {
  switch (cmp) {
  case test::above:
    return v > t;
  case test::below:
    return v < t;
  case test::multiple:
    return ismultiple(v, t);
  case test::none:
    break;
  }
  return false;
}

// A function's row: its number, what it reads, how it judges the elements, what it prints,
// and the text it prints before it reads, if it has one. The formats of what it prints stay
// with the printers, where the compiler checks them against their arguments.
template <typename pick, typename shows>
struct row {
  std::int32_t fn;
  pick sel;
  test cmp;
  shows out;
  const char *intro;
};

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

// The intro is the function's heading, printed as a line.
using op = row<pick, shows>;

inline constexpr const char *minmax = "\tFinding max and min int in massive.";
inline constexpr const char *sumhead = "\tEnter Range.";
inline constexpr const char *meanhead = "\tEnter Range where find arithmetic mean\\n.";

inline constexpr op table[] = {
    {1, pick::all, test::none, shows::extremes, minmax},
    {2, pick::span, test::above, shows::best, "\tEnter Range where find max int."},
    {3, pick::quiet, test::below, shows::best, "\tEnter Range where find min int."},
    {4, pick::value, test::above, shows::matches, "\tInput int to find all higher int."},
    {5, pick::value, test::below, shows::matches, "\tInput int to find all lower int."},
    {10, pick::span, test::none, shows::total, sumhead},
    {11, pick::span, test::none, shows::mean, meanhead},
    {12, pick::span, test::none, shows::mean, meanhead},
    {13, pick::all, test::none, shows::steps, minmax},
    {16, pick::span, test::none, shows::total, sumhead},
    {17, pick::open, test::none, shows::indices, "\tInput Range to find index in between\\n."},
    {18, pick::open, test::none, shows::spread,
     "\tInput Range to find diff between min and max\\n."},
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

// What a function prints.
enum class shows : std::uint8_t {
  last,   // the last element that passes, above or below, or the line that there is none
  list,   // an element line for each element that passes
  count,  // the same, then the text with their number
  sum,    // the text with the sum of the elements that pass
  pair,   // the equal pair of the greatest first index, or the line that there is none
};

// The intro is the function's prompt, printed as it stands.
using op = row<pick, shows>;

inline constexpr const char *lowerk = "find all int that lower k\nInput: ";
inline constexpr const char *higherk = "find all int higher lower k\nInput: ";
inline constexpr const char *meanask = "find all int higher lower mean\nInput: ";

inline constexpr op table[] = {
    {6, pick::none, test::above, shows::last, nullptr},
    {7, pick::none, test::below, shows::last, nullptr},
    {8, pick::none, test::above, shows::last, nullptr},
    {9, pick::none, test::below, shows::last, nullptr},
    {14, pick::smallk, test::multiple, shows::count, "find all modules of k\nInput: "},
    {15, pick::none, test::none, shows::pair, nullptr},
    {19, pick::k, test::below, shows::list, lowerk},
    {20, pick::k, test::above, shows::list, higherk},
    {21, pick::k, test::below, shows::sum, lowerk},
    {22, pick::k, test::above, shows::sum, higherk},
    {23, pick::k, test::below, shows::list, lowerk},
    {24, pick::k, test::above, shows::list, higherk},
    {25, pick::mean, test::below, shows::list, meanask},
    {26, pick::mean, test::above, shows::list, meanask},
    {27, pick::mean, test::below, shows::list, meanask},
    {28, pick::mean, test::above, shows::list, meanask},
    {29, pick::mean, test::below, shows::sum, meanask},
    {30, pick::mean, test::above, shows::sum, meanask},
};

}  // namespace findops

// The row of function fn in a table whose rows start with their function number, or nullptr
// when the table has no such row.
template <typename entry, std::size_t n>
[[nodiscard]] constexpr const entry *lookup(const entry (&table)[n], std::int32_t fn) {
  for (const entry &r : table)
    if (r.fn == fn) return &r;
  return nullptr;
}

// The number of rows of function fn in such a table.
template <typename entry, std::size_t n>
[[nodiscard]] constexpr int rows(const entry (&table)[n], std::int32_t fn) {
  int count = 0;
  for (const entry &r : table) count += r.fn == fn;
  return count;
}

// Whether count(fn) is 1 for every function number, among total numbered rows.
template <typename counter>
[[nodiscard]] constexpr bool eachonce(counter count, std::size_t total) {
  for (std::int32_t fn = 1; fn <= FUNCTIONS; fn++)
    if (count(fn) != 1) return false;
  return total == static_cast<std::size_t>(FUNCTIONS);
}

static_assert(
    eachonce([](std::int32_t fn) { return rows(rangeops::table, fn) + rows(findops::table, fn); },
             std::size(rangeops::table) + std::size(findops::table)),
    "each function number from 1 to 30 has one row, in one table");
