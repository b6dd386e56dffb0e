// Counts the letter pair "ei" in text up to the first "#".
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "pairs.h"

namespace {

// Reads what is at hand, up to n bytes, straight from standard input: 0 at end of input.
// Unlike fread, read(2) returns as soon as a line typed at the terminal arrives, so a "#"
// typed there ends the count at once, as it did a character at a time.
[[nodiscard]] std::size_t readsome(unsigned char *buf, std::size_t n) {
  for (;;) {
    ssize_t got = read(STDIN_FILENO, buf, n);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) readfail(errno);
  }
}

}  // namespace

int main() {
  static unsigned char buf[inbytes];  // static, so that a small stack holds the program
  int prev = 0;
  std::uint32_t count = 0;  // unsigned, so that an endless text wraps instead of overflowing
  puts("count ei:");
  checkstdout();  // nothing else is written before the end, which endless text never reaches
  // End of input ends the text as a "#" would.
  for (std::size_t got; (got = readsome(buf, sizeof buf)) > 0;)
    if (!block(buf, got, &prev, &count)) break;
  printf("count: %d", static_cast<std::int32_t>(count));
  checkstdout();
  return 0;
}
