// The array workbench: the searches, filters and means.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "massives.h"

namespace {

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

constexpr const char *lowerk = "find all int that lower k\nInput: ";
constexpr const char *higherk = "find all int higher lower k\nInput: ";
constexpr const char *modask = "find all modules of k\nInput: ";
constexpr const char *meanask = "find all int higher lower mean\nInput: ";
constexpr const char *lastpos = "last positive int: [%3d]\t{%p}\t%d\n";
constexpr const char *lastneg = "last negative int: [%3d]{%p}\t%d\n";
constexpr const char *nopos = "positive int is not found.";
constexpr const char *noneg = "negative int is not found.";
constexpr const char *summ = "summ - %d\n";

constexpr op ops[] = {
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

// Whether v is a multiple of k. Only 0 is a multiple of 0, and every value of 1 and -1,
// which also keeps INT32_MIN % -1 from being computed.
int ismultiple(std::int32_t v, std::int32_t k) {
  if (k == 0) return v == 0;
  if (k == 1 || k == -1) return 1;
  return v % k == 0;
}

int passes(test cmp, std::int32_t v, std::int32_t t) {
  switch (cmp) {
  case test::above:
    return v > t;
  case test::below:
    return v < t;
  case test::multiple:
    return ismultiple(v, t);
  case test::equal:
    return v == t;
  }
  return 0;
}

// Reads the threshold k after the function's prompt; bounded asks for k < size.
// Returns 0 when the function must end instead.
int getk(int bounded, std::int32_t size, std::int32_t *k) {
  *k = 0;
  for (;;) {
    int stored = scanint(k) == 1;
    if (stored && (!bounded || *k < size)) return flush() == 0;
    if (bounded && *k >= size) printf("k shood be lower than %d", size);
    if (flush()) return 0;
  }
}

// The truncated mean of the whole array; 0 when it has no elements.
std::int32_t meanmass(std::int32_t size, const std::int32_t *values) {
  std::uint32_t sum = 0;
  for (std::int32_t i = 0; i < size; i++) sum += static_cast<std::uint32_t>(values[i]);
  return size < 1 ? 0 : static_cast<std::int32_t>(sum) / size;
}

// Reads or computes the threshold that sel asks for; 0 when the function must end instead.
int threshold(pick sel, std::int32_t size, const std::int32_t *values, std::int32_t *t) {
  *t = 0;
  switch (sel) {
  case pick::none:
    return 1;
  case pick::k:
    return getk(0, size, t);
  case pick::smallk:
    return getk(1, size, t);
  case pick::mean:
    *t = meanmass(size, values);
    return 1;
  }
  return 0;
}

void elemline(const std::int32_t *values, std::int32_t i) {
  printf("[%3d]{%p}\t%d\n", i, static_cast<const void *>(values + i), values[i]);
  checkwrites();
}

void lastsign(const op &o, std::int32_t t, std::int32_t size, const std::int32_t *values) {
  // size - 1 would overflow for the least size, which a negative size can be.
  for (std::int32_t i = size > 0 ? size - 1 : -1; i >= 0; i--) {
    if (passes(o.cmp, values[i], t)) {
      printf(o.text, i, static_cast<const void *>(values + i), values[i]);
      return;
    }
  }
  puts(o.none);
}

void filtmass(const op &o, std::int32_t t, std::int32_t size, const std::int32_t *values) {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < size; i++) {
    if (passes(o.cmp, values[i], t)) {
      elemline(values, i);
      count++;
    }
  }
  if (o.text != nullptr) printf(o.text, count);
}

void filtsum(const op &o, std::int32_t t, std::int32_t size, const std::int32_t *values) {
  std::uint32_t sum = 0;
  for (std::int32_t i = 0; i < size; i++)
    if (passes(o.cmp, values[i], t)) sum += static_cast<std::uint32_t>(values[i]);
  printf(o.text, static_cast<std::int32_t>(sum));
}

// The pair of the greatest first index, with its nearest partner.
void eqpair(const op &o, std::int32_t size, const std::int32_t *values) {
  std::int32_t pi = -1, pj = -1;
  for (std::int32_t i = 0; i + 1 < size; i++) {
    for (std::int32_t j = i + 1; j < size; j++) {
      if (passes(o.cmp, values[i], values[j])) {
        pi = i;
        pj = j;
        break;
      }
    }
  }
  if (pi < 0)
    puts(o.none);
  else
    printf(o.text, pi, pj, pj - pi);
}

}  // namespace

void find(std::int32_t fn, std::int32_t size, const std::int32_t *values) {
  const op *o = lookup(ops, fn);
  if (o == nullptr) return;
  if (o->prompt != nullptr) fputs(o->prompt, stdout);
  std::int32_t t;
  if (!threshold(o->sel, size, values, &t)) return;
  switch (o->out) {
  case shows::last:
    lastsign(*o, t, size, values);
    break;
  case shows::list:
    filtmass(*o, t, size, values);
    break;
  case shows::sum:
    filtsum(*o, t, size, values);
    break;
  case shows::pair:
    eqpair(*o, size, values);
    break;
  }
}
