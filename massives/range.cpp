// The array workbench: the functions over typed index ranges and the whole array.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "massives.h"

namespace {

// Reads an index range with 0 <= *lo <= *hi < size after the operation's heading.
// Returns 0 when the operation must end instead. Function 3 retries without a prompt.
int getrange(std::int32_t fn, std::int32_t size, std::int32_t *lo, std::int32_t *hi) {
  printf("Input: min max\nInput: ");
  *lo = 0;
  *hi = 0;
  for (;;) {
    int stored = scan(" %d %d", lo, hi);
    if (stored == 2 && *lo >= 0 && *hi < size && *lo <= *hi) return flush() == 0;
    if (*lo < 0) puts("min cannot be below 0!");
    if (*hi > size) printf("max cannot be bigger %d!\n", size);
    if (*lo > *hi) puts("min cannot be bigger than max!");
    if (flush()) return 0;
    if (fn != 3) printf("Input: ");
  }
}

// Prints the heading of functions 1 and 13 and finds the extremes of the whole array.
// A size below 1 leaves both at element 0.
void maxmin(std::int32_t size, const std::int32_t *values, std::int32_t *min, std::int32_t *max) {
  *min = *max = values[0];
  puts("\tFinding max and min int in massive.");
  for (std::int32_t i = 0; i < size; i++) {
    if (values[i] >= *max) *max = values[i];
    if (values[i] <= *min) *min = values[i];
  }
}

// Prints the index line of index j with the address that element j has, or would have.
// The address is computed as an integer because j may lie outside the array.
void indexline(std::int32_t j, const std::int32_t *values) {
  auto addr = reinterpret_cast<std::uintptr_t>(values) + static_cast<std::uintptr_t>(j) * 4u;
  printf("[%3d]\t{%p}\n", j,
         reinterpret_cast<const void *>(addr));  // NOLINT(performance-no-int-to-ptr)
  checkstdout();
}

// Wrapping 32-bit sum of elements lo to hi, both included.
std::int32_t sum(const std::int32_t *values, std::int32_t lo, std::int32_t hi) {
  std::uint32_t s = 0;
  for (std::int32_t i = lo; i <= hi; i++) s += static_cast<std::uint32_t>(values[i]);
  return static_cast<std::int32_t>(s);
}

// Functions 4 and 5: the elements above or below a typed number.
void threshold(std::int32_t fn, std::int32_t size, const std::int32_t *values) {
  puts(fn == 4 ? "\tInput int to find all higher int." : "\tInput int to find all lower int.");
  printf("\nInput: ");
  std::int32_t k = 0;
  while (scan(" %d", &k) != 1)
    if (flush()) return;
  if (flush()) return;
  std::int32_t found = 0;
  for (std::int32_t i = 0; i < size; i++) {
    if (fn == 4 ? values[i] > k : values[i] < k) {
      indexline(i, values);
      found++;
    }
  }
  if (found == 0) printf(fn == 4 ? "int > %d not found." : "int < %d not found.", k);
}

// Functions 1 and 13, which need no range.
void extremes(std::int32_t fn, std::int32_t size, const std::int32_t *values) {
  std::int32_t min, max;
  maxmin(size, values, &min, &max);
  if (fn == 1) {
    printf("Max massive int is %d.\n", max);
    printf("Min massive int is %d.\n\n", min);
    return;
  }
  for (std::int32_t j = min; j < max; j++) indexline(j, values);
}

// Function 18: the extremes from lo up to, but not including, hi.
void diffrange(const std::int32_t *values, std::int32_t lo, std::int32_t hi) {
  std::int32_t min = values[lo], max = values[lo];
  for (std::int32_t i = lo; i < hi; i++) {
    if (values[i] >= max) max = values[i];
    if (values[i] <= min) min = values[i];
  }
  auto diff =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
  printf("min - %d\tmax - %d\tdiff - %d\n", min, max, diff);
}

// The heading of a function that works on a typed range, or nullptr for any other number.
const char *heading(std::int32_t fn) {
  switch (fn) {
  case 2:
    return "\tEnter Range where find max int.";
  case 3:
    return "\tEnter Range where find min int.";
  case 10:
  case 16:
    return "\tEnter Range.";
  case 11:
  case 12:
    return "\tEnter Range where find arithmetic mean\\n.";
  case 17:
    return "\tInput Range to find index in between\\n.";
  case 18:
    return "\tInput Range to find diff between min and max\\n.";
  default:
    return nullptr;
  }
}

// Prints the result of a range function over lo to hi.
void rangeresult(std::int32_t fn, const std::int32_t *values, std::int32_t lo, std::int32_t hi) {
  std::int32_t best = values[lo];  // the largest (2) or smallest (3) so far
  switch (fn) {
  case 2:
  case 3:
    for (std::int32_t i = lo; i <= hi; i++)
      if (fn == 2 ? values[i] > best : values[i] < best) best = values[i];
    printf(fn == 2 ? "Max massive int betveen [%d] and [%d] is %d.\n\n"
                   : "Min massive int betveen [%d] and [%d] is %d.\n\n",
           lo, hi, best);
    break;
  case 10:
  case 16:
    printf("Sum betveen [%d] and [%d] is %d.\n\n", lo, hi, sum(values, lo, hi));
    break;
  case 11:
  case 12:
    printf("arithmetic mean betveen [%d] and [%d] is %d.\n\n", lo, hi,
           sum(values, lo, hi) / (hi - lo + 1));
    break;
  case 17:
    for (std::int32_t i = lo; i < hi; i++) indexline(i, values);
    break;
  case 18:
    diffrange(values, lo, hi);
    break;
  }
}

}  // namespace

void range(std::int32_t fn, std::int32_t size, const std::int32_t *values) {
  if (fn == 1 || fn == 13) {
    extremes(fn, size, values);
  } else if (fn == 4 || fn == 5) {
    threshold(fn, size, values);
  } else if (const char *head = heading(fn)) {
    puts(head);
    std::int32_t lo, hi;
    if (getrange(fn, size, &lo, &hi)) rangeresult(fn, values, lo, hi);
  }
}
