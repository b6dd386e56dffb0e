// Reads standard input in 64 KiB pieces with read(2), folds each run of digits, with the
// minus before it, into a value and sums the values: the floor a reader of whole numbers is
// measured against, as nothing that parses the same bytes can do much less.
//
//   readfloor <file
#include <unistd.h>

#include <cstdint>
#include <cstdio>

int main() {
  static char buf[1 << 16];
  std::uint64_t sum = 0, value = 0;
  bool minus = false, indigits = false;
  for (ssize_t got; (got = read(STDIN_FILENO, buf, sizeof buf)) > 0;) {
    for (ssize_t i = 0; i < got; i++) {
      auto d = static_cast<unsigned>(buf[i] - '0');
      if (d < 10) {
        value = value * 10 + d;
        indigits = true;
      } else {
        if (indigits) sum += minus ? 0 - value : value;
        value = 0;
        indigits = false;
        minus = buf[i] == '-';
      }
    }
  }
  if (indigits) sum += minus ? 0 - value : value;
  std::printf("%llu\n", static_cast<unsigned long long>(sum));
  return 0;
}
