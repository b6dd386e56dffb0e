// The guessing game: halves the range 0 to 100 on answers of less, more or yes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console.h"

namespace {

constexpr const char *intro[] = {
    "Загадайте число 0 - 100, я буду его отгадывать",
    "Вы должны сказать, это число меньше, больше или это оно",
    "За ответ принимается только l(Меньше) b(Больше) y(Оно)",
};

// Discards the rest of the answer line; at end of input there is nothing left to discard.
void skipline() {
  for (int c = nextc(); c != '\n' && c != EOF; c = nextc()) {}
}

// Ends the run with status and, before that, any output still held in the buffer; a failed
// write there is reported like any other.
int finish(int status) {
  checkstdout();
  return status;
}

}  // namespace

int main() {
  setstreams();
  // The bounds stay within -1 to 101, so the halving sum cannot overflow.
  std::int32_t guess = 50, lower = 0, upper = 100;
  // Two billion answers of "b" or "l" are only a few gigabytes of input: the count wraps
  // modulo 2^32 like any other sum instead of overflowing.
  std::uint32_t count = 1;
  int answer = 1;
  for (const char *line : intro) puts(line);
  while (answer != 0) {
    printf("Это число %d?\n", guess);
    answer = nextc();
    // No answer will ever come, so there is no number to announce.
    if (answer == EOF) return finish(1);
    skipline();
    if (answer == 'b' || answer == 'l') {
      if (answer == 'b')
        lower = guess + 1;
      else
        upper = guess - 1;
      guess = (lower + upper) / 2;
      count++;
    } else if (answer == 'y') {
      answer = 0;
    }
  }
  printf("Загаданное число - %d\t Число угадываний - %d", guess, static_cast<std::int32_t>(count));
  return finish(0);
}
