// The array workbench: its main menu and the workbench state it owns.
#include <cstdio>

#include "console.h"
#include "massives.h"

namespace {

constexpr const char *menu[] = {
    "\t\tMain menu",  "\tMassive manipulation", "a. SetMassiveSize", "b. FillMassive",
    "c. ViewMassive", "d. SelectFunc\n",        "\tExit - g\n\n",
};

// Carries out one menu command; returns 0 when the user chose to leave.
int dispatch(int c, massive_state *st) {
  switch (c) {
  case 'a':
  case 'A':
    setmass(&st->size);
    break;
  case 'b':
  case 'B':
    if (st->size == 0) {
      puts("\n\tSet massive size first.\n");
      break;
    }
    st->filled = fillmass(st->size, st->values);
    (void)flush();
    break;
  case 'c':
  case 'C':
    if (st->filled)
      viewmass(st->size, st->values);
    else
      puts("\n\tFill Massive first.\n");
    break;
  case 'd':
    if (!st->filled) {
      puts("\n\tFill Massive first.\n");
      break;
    }
    selfunc(st->size, st->values);
    (void)flush();
    break;
  case 'g':
  case 'G':
    return 0;
  default:
    puts("Input Err\n");
  }
  return 1;
}

}  // namespace

int main() {
  setstreams();
  // Static, so that a small stack holds the program; it starts zeroed, so unfilled
  // elements read as 0.
  static massive_state st;
  int status = 0;
  puts("Test massives and pointers");
  for (int run = 1; run;) {
    for (const char *line : menu) puts(line);
    int c = nextc();
    if (flush()) {
      status = 1;
      break;
    }
    run = dispatch(c, &st);
  }
  checkstdout();
  return status;
}
