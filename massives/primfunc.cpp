// The array workbench: line discarding, sizing, filling, listing and the function menu.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "console.h"
#include "functions.h"
#include "massives.h"

namespace {

constexpr const char *sizehelp[] = {
    "\t\tSetMassiveSize",
    "Set Massive Size - input integer",
    "Exit from this menu - input 0\n\n",
};

constexpr const char *fillhelp[] = {
    "\t\tFill Massive",
    "You can devide elements with space or enter.",
    "You also can decide to from which element start with e.",
    "To exit input g.\n\n",
};

// The selector's menu: a line of a title, with no number, or a function's number and its
// caption, which is printed after the number and ". ".
struct caption {
  std::int32_t fn;
  const char *text;
};

constexpr caption funcmenu[] = {
    {0, "\t\tFunctions\t(my - 7|16|24)"},
    {0, "\tRange Operations"},
    {2, "Find Max Range"},
    {3, "Find Min Range"},
    {10, "Sum Range"},
    {11, "Average Range"},
    {18, "Diff Min Max Range\n"},
    {0, "\tValue Search"},
    {6, "Find Last Positive"},
    {7, "Find Last Negative\n"},
    {0, "\tIndex Search"},
    {8, "Find Last Positive Index"},
    {9, "Find Last Negative Index"},
    {13, "Find Indices Between"},
    {17, "Find Indices Value Range\n"},
    {0, "\tValue Filtering"},
    {4, "Find Indices Above"},
    {5, "Find Indices Below"},
    {19, "Count Below Value"},
    {20, "Count Above Value"},
    {21, "Sum Below Value"},
    {22, "Sum Above Value"},
    {23, "Find Indices Below Value"},
    {24, "Find Indices Above Value\n"},
    {0, "\tAverage Comparisons"},
    {25, "Count Above Average"},
    {26, "Count Below Average"},
    {27, "Find Indices Below Average"},
    {28, "Find Indices Above Average"},
    {29, "Sum Below Average"},
    {30, "Sum Above Average\n"},
    {0, "\tSpecial Conditions"},
    {1, "Find Min Max"},
    {12, "Average Range"},
    {14, "Count Multiples"},
    {15, "Count Between Equals"},
    {16, "Sum Value Range\n"},
    {0, "\tExit - 0"},
};
static_assert(eachonce([](std::int32_t fn) { return rows(funcmenu, fn); },
                       std::size(funcmenu) - static_cast<std::size_t>(rows(funcmenu, 0))),
              "the menu lists each function number once");

using operation = void (*)(std::int32_t, std::int32_t, const std::int32_t *);

// The operation whose table holds function fn, or nullptr for a number that neither serves.
operation owner(std::int32_t fn) {
  if (lookup(rangeops::table, fn) != nullptr) return range;
  if (lookup(findops::table, fn) != nullptr) return find;
  return nullptr;
}

// Reads the characters of one element up to the character that ends it, and returns that
// character. Digits go into *elem, or into *jump once an "e" has set *mark.
int readelem(std::int32_t *elem, std::int64_t *jump, int *mark, int *minus) {
  for (;;) {
    int c = nextc();
    if (c >= '0' && c <= '9') {
      auto d = static_cast<std::uint32_t>(c - '0');
      if (!*mark)
        *elem = static_cast<std::int32_t>(static_cast<std::uint32_t>(*elem) * 10u + d);
      else if (*jump <= MASSIVE_CAPACITY)  // past the capacity it only has to stay too big
        *jump = *jump * 10 + d;
    } else if (c == 'e') {
      *mark = 1;
    } else if (c == '-' && *elem == 0 && *jump == 0) {
      *minus = 1;
    } else {
      return c;
    }
  }
}

// Announces a jump to element jump and returns the element the fill goes on with.
std::int32_t jumpto(std::int64_t jump, std::int32_t k, std::int32_t size) {
  if (jump > size) {
    puts("e is out of range.");
    return k;
  }
  putchar('\n');
  return static_cast<std::int32_t>(jump);
}

// Throws away the rest of a rejected word.
void skipword() {
  int c;
  do c = nextc();
  while (c != '\n' && c != ' ' && c != 4 && c != EOF);
}

}  // namespace

int flush() {
  for (;;) {
    int c = nextc();
    if (c == '\n') return 0;
    if (c == EOF || c == 3 || c == 4) return 1;
  }
}

void setmass(std::int32_t *size) {
  for (const char *line : sizehelp) puts(line);
  printf("Input: ");
  int n = 0;  // the last number stored in this dialogue
  while (scanint(&n) != 1 || n > MASSIVE_CAPACITY) {
    if (flush()) return;
    if (n > MASSIVE_CAPACITY) printf("Input cannot be >%d", MASSIVE_CAPACITY);
    printf("Input Err\nInput: ");
  }
  (void)flush();
  if (n != 0) *size = n;
}

std::int32_t fillmass(std::int32_t size, std::int32_t *values) {
  for (const char *line : fillhelp) puts(line);
  printf("Input: ");
  std::int32_t k = 0;
  while (k < size) {
    values[k] = 0;
    std::int64_t jump = 0;
    int mark = 0, minus = 0;
    int c = readelem(&values[k], &jump, &mark, &minus);
    if (c == EOF || c == 3) return 0;
    if (minus && !mark && (c == ' ' || c == '\n'))
      values[k] = static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(values[k]));
    std::int32_t next = mark ? jumpto(jump, k, size) : k + 1;
    if (c == 'g') return 1;
    if (c > ' ') {
      // A rejected jump steps back one from where the jump led, never below element 0.
      skipword();
      puts("ErrInput");
      if (!mark)
        next = k;
      else if (next > 0)
        next--;
    } else if (!mark) {
      printf("Massive - [%d]\t%d\n", k, values[k]);
    }
    k = next;
  }
  return 1;
}

void viewmass(std::int32_t size, const std::int32_t *values) {
  puts("\t\tView Massive");
  for (std::int32_t i = 0; i < size; i++) {
    printf(" | [%6d]\t%p\t%d\n", i, static_cast<const void *>(values + i), values[i]);
    checkwrites();
  }
}

void selfunc(std::int32_t size, const std::int32_t *values) {
  for (const caption &c : funcmenu) {
    if (c.fn == 0)
      puts(c.text);
    else
      printf("%d. %s\n", c.fn, c.text);
  }
  for (;;) {
    int fn = 0;
    if (scanint(&fn) == 0) return;
    if (flush() || fn == 0) return;
    if (operation op = owner(fn))
      op(fn, size, values);
    else
      printf("Function number %d invalid.\n", fn);
    printf("Input: ");
  }
}
