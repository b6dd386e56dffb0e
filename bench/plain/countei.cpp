// Counts the letter pair "ei" in text up to the first "#".
#include <cstdint>
#include <cstdio>

int main() {
  int c = 0, prev = 0;
  std::uint32_t count = 0;  // unsigned, so that an endless text wraps instead of overflowing
  puts("count ei:");
  // End of input ends the text as a "#" would; the reader would report it on every call.
  while ((c = getchar()) != '#' && c != EOF) {
    if (c == 'i' && prev == 'e') count++;
    prev = c;
  }
  printf("count: %d", static_cast<std::int32_t>(count));
  return 0;
}
