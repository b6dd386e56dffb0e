// The array workbench: the searches, filters and means.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "functions.h"
#include "massives.h"

namespace {

using findops::op, findops::pick, findops::shows, findops::test;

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
  const op *o = lookup(findops::table, fn);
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
