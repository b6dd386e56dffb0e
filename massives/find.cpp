// The array workbench: the searches, filters and means.
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "massives.h"

namespace {

// Prints values[i] as an element line; functions 6 and 8 put a tab before the address.
void elemline(const std::int32_t *values, std::int32_t i, int tabbed) {
  printf(tabbed ? "[%3d]\t{%p}\t%d\n" : "[%3d]{%p}\t%d\n", i, static_cast<const void *>(values + i),
         values[i]);
  checkstdout();
}

// Functions 6 to 9: the last positive (6, 8) or last negative (7, 9) element.
void lastsign(std::int32_t fn, std::int32_t size, const std::int32_t *values) {
  int positive = fn == 6 || fn == 8;
  // size - 1 would overflow for the least size, which a negative size can be.
  for (std::int32_t i = size > 0 ? size - 1 : -1; i >= 0; i--) {
    if (positive ? values[i] > 0 : values[i] < 0) {
      printf(positive ? "last positive int: " : "last negative int: ");
      elemline(values, i, positive);
      return;
    }
  }
  puts(positive ? "positive int is not found." : "negative int is not found.");
}

// Reads the threshold k after the operation's prompt; bounded asks for k < size.
// Returns 0 when the operation must end instead.
int getk(int bounded, std::int32_t size, std::int32_t *k) {
  *k = 0;
  for (;;) {
    int stored = scan(" %d", k) == 1;
    if (stored && (!bounded || *k < size)) return flush() == 0;
    if (bounded && *k >= size) printf("k shood be lower than %d", size);
    if (flush()) return 0;
  }
}

// Whether v is a multiple of k. Only 0 is a multiple of 0, and every value of 1 and -1,
// which also keeps INT32_MIN % -1 from being computed.
int ismultiple(std::int32_t v, std::int32_t k) {
  if (k == 0) return v == 0;
  if (k == 1 || k == -1) return 1;
  return v % k == 0;
}

// Function 14.
void multiples(std::int32_t size, const std::int32_t *values) {
  printf("find all modules of k\nInput: ");
  std::int32_t k;
  if (!getk(1, size, &k)) return;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < size; i++) {
    if (ismultiple(values[i], k)) {
      elemline(values, i, 0);
      count++;
    }
  }
  printf("Num of modules - %d", count);
}

// Function 15: the equal pair of the greatest first index, with its nearest partner.
void eqpair(std::int32_t size, const std::int32_t *values) {
  std::int32_t pi = -1, pj = -1;
  for (std::int32_t i = 0; i + 1 < size; i++) {
    for (std::int32_t j = i + 1; j < size; j++) {
      if (values[i] == values[j]) {
        pi = i;
        pj = j;
        break;
      }
    }
  }
  if (pi < 0)
    puts("Error same elements not found!");
  else
    printf("elements between [%d] and [%d] - %d", pi, pj, pj - pi);
}

// The truncated mean of the whole array; 0 when it has no elements.
std::int32_t meanmass(std::int32_t size, const std::int32_t *values) {
  printf("find all int higher lower mean\nInput: ");
  std::uint32_t sum = 0;
  for (std::int32_t i = 0; i < size; i++) sum += static_cast<std::uint32_t>(values[i]);
  return size < 1 ? 0 : static_cast<std::int32_t>(sum) / size;
}

// Lists, or sums when summing is set, the elements below t or above t.
void filtmass(std::int32_t t, int above, int summing, std::int32_t size,
              const std::int32_t *values) {
  std::uint32_t sum = 0;
  for (std::int32_t i = 0; i < size; i++) {
    if (above ? values[i] > t : values[i] < t) {
      if (!summing) elemline(values, i, 0);
      sum += static_cast<std::uint32_t>(values[i]);
    }
  }
  if (summing) printf("summ - %d\n", static_cast<std::int32_t>(sum));
}

}  // namespace

void find(std::int32_t fn, std::int32_t size, const std::int32_t *values) {
  if (fn >= 6 && fn <= 9) {
    lastsign(fn, size, values);
  } else if (fn == 14) {
    multiples(size, values);
  } else if (fn == 15) {
    eqpair(size, values);
  } else if (fn >= 19 && fn <= 30) {
    // Even numbers look above the threshold, odd ones below it.
    int above = fn % 2 == 0;
    int summing = fn == 21 || fn == 22 || fn == 29 || fn == 30;
    std::int32_t t;
    if (fn >= 25) {
      t = meanmass(size, values);
    } else {
      printf(above ? "find all int higher lower k\nInput: " : "find all int that lower k\nInput: ");
      if (!getk(0, size, &t)) return;
    }
    filtmass(t, above, summing, size, values);
  }
}
