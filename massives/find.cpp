// The array workbench: the searches, filters and means.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "functions.h"
#include "massives.h"

namespace {

using findops::op, findops::pick, findops::shows;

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

// The last element that passes: above or below t.
void lastsign(const op &o, std::int32_t t, std::int32_t size, const std::int32_t *values) {
  bool above = o.cmp == test::above;
  // size - 1 would overflow for the least size, which a negative size can be.
  for (std::int32_t i = size > 0 ? size - 1 : -1; i >= 0; i--) {
    if (passes(o.cmp, values[i], t)) {
      printf(above ? "last positive int: [%3d]\t{%p}\t%d\n" : "last negative int: [%3d]{%p}\t%d\n",
             i, static_cast<const void *>(values + i), values[i]);
      return;
    }
  }
  puts(above ? "positive int is not found." : "negative int is not found.");
}

// The element lines of the elements that pass; returns their number.
std::int32_t filtmass(const op &o, std::int32_t t, std::int32_t size, const std::int32_t *values) {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < size; i++) {
    if (passes(o.cmp, values[i], t)) {
      elemline(values, i);
      count++;
    }
  }
  return count;
}

void filtsum(const op &o, std::int32_t t, std::int32_t size, const std::int32_t *values) {
  std::uint32_t sum = 0;
  for (std::int32_t i = 0; i < size; i++)
    if (passes(o.cmp, values[i], t)) sum += static_cast<std::uint32_t>(values[i]);
  printf("summ - %d\n", static_cast<std::int32_t>(sum));
}

// The pair of the greatest first index, with its nearest partner.
void eqpair(std::int32_t size, const std::int32_t *values) {
  bool found = false;
  std::int32_t pi = 0, pj = 0;
  for (std::int32_t i = 0; i + 1 < size; i++) {
    for (std::int32_t j = i + 1; j < size; j++) {
      if (values[i] == values[j]) {
        found = true;
        pi = i;
        pj = j;
        break;
      }
    }
  }
  if (found)
    printf("elements between [%d] and [%d] - %d", pi, pj, pj - pi);
  else
    puts("Error same elements not found!");
}

// Each case returns, so that no printer can run on into the next one's.
void show(const op &o, std::int32_t t, std::int32_t size, const std::int32_t *values) {
  switch (o.out) {
  case shows::last:
    return lastsign(o, t, size, values);
  case shows::list:
    (void)filtmass(o, t, size, values);
    return;
  case shows::count:
    printf("Num of modules - %d", filtmass(o, t, size, values));
    return;
  case shows::sum:
    return filtsum(o, t, size, values);
  case shows::pair:
    return eqpair(size, values);
  }
}

}  // namespace

void find(std::int32_t fn, std::int32_t size, const std::int32_t *values) {
  const op *o = lookup(findops::table, fn);
  if (o == nullptr) return;
  if (o->intro != nullptr) fputs(o->intro, stdout);
  std::int32_t t;
  if (threshold(o->sel, size, values, &t)) show(*o, t, size, values);
}
