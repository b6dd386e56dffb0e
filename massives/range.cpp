// The array workbench: the functions over typed index ranges and the whole array.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "functions.h"
#include "massives.h"

namespace {

using rangeops::op, rangeops::pick, rangeops::shows;

// Reads an index range with 0 <= *lo <= *hi < size. Returns 0 when the function must end
// instead. A quiet range is asked again without a prompt.
int getrange(int quiet, std::int32_t size, std::int32_t *lo, std::int32_t *hi) {
  printf("Input: min max\nInput: ");
  *lo = 0;
  *hi = 0;
  for (;;) {
    int both = scanint(lo) == 1 && scanint(hi) == 1;
    if (both && *lo >= 0 && *hi < size && *lo <= *hi) return flush() == 0;
    if (*lo < 0) puts("min cannot be below 0!");
    if (*hi > size) printf("max cannot be bigger %d!\n", size);
    if (*lo > *hi) puts("min cannot be bigger than max!");
    if (flush()) return 0;
    if (!quiet) printf("Input: ");
  }
}

// Reads the number the elements are judged against; false when the function must end
// instead.
bool getvalue(std::int32_t *k) {
  printf("\nInput: ");
  *k = 0;
  while (scanint(k) != 1)
    if (flush()) return false;
  return flush() == 0;
}

// Reads what sel asks for and sets the elements to examine, *lo to *end - 1.
// Returns 0 when the function must end instead.
int choose(pick sel, std::int32_t size, std::int32_t *lo, std::int32_t *end, std::int32_t *k) {
  *lo = 0;
  *end = size;
  switch (sel) {
  case pick::all:
    return 1;
  case pick::value:
    return getvalue(k);
  case pick::span:
  case pick::quiet:
    if (!getrange(sel == pick::quiet, size, lo, end)) return 0;
    ++*end;
    return 1;
  case pick::open:
    return getrange(0, size, lo, end);
  }
  return 0;
}

// The extremes of elements lo to end - 1; both are element lo when there are none.
void maxmin(const std::int32_t *values, std::int32_t lo, std::int32_t end, std::int32_t *min,
            std::int32_t *max) {
  *min = *max = values[lo];
  for (std::int32_t i = lo; i < end; i++) {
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
  checkwrites();
}

// Wrapping 32-bit sum of elements lo to end - 1.
std::int32_t sum(const std::int32_t *values, std::int32_t lo, std::int32_t end) {
  std::uint32_t s = 0;
  for (std::int32_t i = lo; i < end; i++) s += static_cast<std::uint32_t>(values[i]);
  return static_cast<std::int32_t>(s);
}

void extremes(const std::int32_t *values, std::int32_t lo, std::int32_t end) {
  std::int32_t min, max;
  maxmin(values, lo, end, &min, &max);
  printf("Max massive int is %d.\nMin massive int is %d.\n\n", max, min);
}

// Every whole number from the smallest element while below the largest, as an index.
void steps(const std::int32_t *values, std::int32_t lo, std::int32_t end) {
  std::int32_t min, max;
  maxmin(values, lo, end, &min, &max);
  for (std::int32_t j = min; j < max; j++) indexline(j, values);
}

void matches(const op &o, const std::int32_t *values, std::int32_t lo, std::int32_t end,
             std::int32_t k) {
  std::int32_t found = 0;
  for (std::int32_t i = lo; i < end; i++) {
    if (passes(o.cmp, values[i], k)) {
      indexline(i, values);
      found++;
    }
  }
  if (found == 0) printf(o.cmp == test::above ? "int > %d not found." : "int < %d not found.", k);
}

void best(const op &o, const std::int32_t *values, std::int32_t lo, std::int32_t end) {
  std::int32_t b = values[lo];
  for (std::int32_t i = lo; i < end; i++)
    if (passes(o.cmp, values[i], b)) b = values[i];
  printf(o.cmp == test::above ? "Max massive int betveen [%d] and [%d] is %d.\n\n"
                              : "Min massive int betveen [%d] and [%d] is %d.\n\n",
         lo, end - 1, b);
}

void total(const std::int32_t *values, std::int32_t lo, std::int32_t end) {
  printf("Sum betveen [%d] and [%d] is %d.\n\n", lo, end - 1, sum(values, lo, end));
}

void mean(const std::int32_t *values, std::int32_t lo, std::int32_t end) {
  printf("arithmetic mean betveen [%d] and [%d] is %d.\n\n", lo, end - 1,
         sum(values, lo, end) / (end - lo));
}

void indices(const std::int32_t *values, std::int32_t lo, std::int32_t end) {
  for (std::int32_t i = lo; i < end; i++) indexline(i, values);
}

void spread(const std::int32_t *values, std::int32_t lo, std::int32_t end) {
  std::int32_t min, max;
  maxmin(values, lo, end, &min, &max);
  auto diff =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
  printf("min - %d\tmax - %d\tdiff - %d\n", min, max, diff);
}

// Each case returns, so that no printer can run on into the next one's.
void show(const op &o, const std::int32_t *values, std::int32_t lo, std::int32_t end,
          std::int32_t k) {
  switch (o.out) {
  case shows::extremes:
    return extremes(values, lo, end);
  case shows::steps:
    return steps(values, lo, end);
  case shows::matches:
    return matches(o, values, lo, end, k);
  case shows::best:
    return best(o, values, lo, end);
  case shows::total:
    return total(values, lo, end);
  case shows::mean:
    return mean(values, lo, end);
  case shows::indices:
    return indices(values, lo, end);
  case shows::spread:
    return spread(values, lo, end);
  }
}

}  // namespace

void range(std::int32_t fn, std::int32_t size, const std::int32_t *values) {
  const op *o = lookup(rangeops::table, fn);
  if (o == nullptr) return;
  puts(o->intro);
  std::int32_t lo, end, k = 0;
  if (choose(o->sel, size, &lo, &end, &k)) show(*o, values, lo, end, k);
}
