#include <cstdint>
#include <cstdio>

namespace {

constexpr const char *intro[] = {
    "Загадайте число 0 - 100, я буду его отгадывать",
    "Вы должны сказать, это число меньше, больше или это оно",
    "За ответ принимается только l(Меньше) b(Больше) y(Оно)",
};

// Discards the rest of the answer line; at end of input there is nothing left to discard.
void skipline() {
  for (int c = getchar(); c != '\n' && c != EOF; c = getchar()) {
  }
}

}  // namespace

int main() {
  // The bounds stay within -1 to 101, so the halving sum cannot overflow.
  std::int32_t guess = 50, lower = 0, upper = 100, count = 1;
  int answer = 1;
  for (const char *line : intro) puts(line);
  while (answer != 0) {
    printf("Это число %d?\n", guess);
    answer = getchar();
    // No answer will ever come, so there is no number to announce.
    if (answer == EOF) return 1;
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
  printf("Загаданное число - %d\t Число угадываний - %d", guess, count);
  return 0;
}
