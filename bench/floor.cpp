// Writes bytes zero bytes to standard output in writes of a given size, after setting the
// pipe it writes into to pipe bytes when that is not 0: the floor a program that writes
// the same bytes into the same pipe is measured against.
//
//   floor <bytes> <write size> <pipe size or 0>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: floor <bytes> <write size> <pipe size or 0>\n");
    return 2;
  }
  unsigned long long left = std::strtoull(argv[1], nullptr, 10);
  std::size_t size = std::strtoull(argv[2], nullptr, 10);
  int pipesize = std::atoi(argv[3]);
  if (size == 0) return 2;
  if (pipesize != 0 && fcntl(STDOUT_FILENO, F_SETPIPE_SZ, pipesize) < 0) {
    std::perror("floor: F_SETPIPE_SZ");
    return 1;
  }
  std::vector<char> buf(size);
  while (left > 0) {
    std::size_t n = left < size ? left : size;
    ssize_t k = write(STDOUT_FILENO, buf.data(), n);
    if (k <= 0) return 1;
    left -= static_cast<unsigned long long>(k);
  }
  return 0;
}
