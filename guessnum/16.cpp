#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char *intro[] = {
    "Загадайте число 0 - 100, я буду его отгадывать",
    "Вы должны сказать, это число меньше, больше или это оно",
    "За ответ принимается только l(Меньше) b(Больше) y(Оно)",
};

// Discards the rest of the answer line; at end of input there is nothing left to discard.
void skipline() {
  for (int c = getchar(); c != '\n' && c != EOF; c = getchar()) {}
}

// Ends the program with status 2 and one line on standard error once standard output has
// failed, so that a full disk never passes for success.
void checkout() {
  if (!ferror(stdout)) return;
  fputs("guessnum: write error on standard output\n", stderr);
  exit(2);
}

// Ends the run with status and, before that, any output still held in the buffer; a failed
// write there is reported like any other.
int finish(int status) {
  fflush(stdout);
  checkout();
  return status;
}

}  // namespace

int main() {
  // On a terminal a line-buffered stdout is flushed whenever input is read, so prompts show
  // before the program waits, also when the output goes to a pipe.
  if (isatty(STDIN_FILENO)) setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
  // The bounds stay within -1 to 101, so the halving sum cannot overflow.
  std::int32_t guess = 50, lower = 0, upper = 100;
  // Two billion answers of "b" or "l" are only a few gigabytes of input: the count wraps
  // modulo 2^32 like any other sum instead of overflowing.
  std::uint32_t count = 1;
  int answer = 1;
  for (const char *line : intro) puts(line);
  while (answer != 0) {
    printf("Это число %d?\n", guess);
    // Questions nobody can see must not go on for as long as answers come.
    checkout();
    answer = getchar();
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
