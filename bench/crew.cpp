// Lists the primes from a number on the full crew of workers, whatever the machine's CPUs,
// into /dev/zero, and prints the peak resident memory of the process in kilobytes: the
// memory budget of the count-down measured where it is largest.
//
//   crew <from> [bytes]
//
// Stops after bytes of output (all of the list by default).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "relay.h"
#include "sieve.h"

namespace {

struct out {
  int fd;
  std::uint64_t left;
};

bool drainzero(void *ctx, const char *buf, std::size_t n) {
  auto *o = static_cast<out *>(ctx);
  if (write(o->fd, buf, n) != static_cast<ssize_t>(n) || o->left <= n) return false;
  o->left -= n;
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: crew <from> [bytes]\n");
    return 2;
  }
  static std::uint32_t odd[primes::nsieving];
  static primes::sieving sp[primes::nsieving];
  static unsigned char pat[primes::patlen];
  static primes::plan pl;
  primes::makeplan(&pl, std::strtoull(argv[1], nullptr, 10), odd, sp, pat);
  out o{open("/dev/zero", O_WRONLY), argc > 2 ? std::strtoull(argv[2], nullptr, 10) : UINT64_MAX};
  primes::relay(&pl, primes::maxworkers, drainzero, &o);
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("%ld\n", ru.ru_maxrss);
  return 0;
}
