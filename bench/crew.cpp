// Lists the primes from a number on the full crew of workers, whatever the machine's CPUs,
// into a pipe read to nowhere, and prints the peak resident memory of the process in
// kilobytes: the count-down's memory measured where it is largest.
//
//   crew <from> [bytes]
//
// Stops after bytes of output (all of the list by default).
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "relay.h"
#include "sieve.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: crew <from> [bytes]\n");
    return 2;
  }
  static primes::tables t;
  primes::makeplan(&t, std::strtoull(argv[1], nullptr, 10), primes::baselim);
  // The list goes into a pipe whose reader leaves after bytes, so that the next write fails.
  int fds[2];
  if (pipe(fds) != 0) return 2;
  std::signal(SIGPIPE, SIG_IGN);
  std::uint64_t bytes = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : UINT64_MAX;
  std::thread reader([&] {
    static char buf[1 << 16];
    for (std::uint64_t got = 0; got < bytes;) {
      ssize_t k = read(fds[0], buf, sizeof buf);
      if (k <= 0) break;
      got += static_cast<std::uint64_t>(k);
    }
    close(fds[0]);
  });
  primes::output o{fds[1], primes::blocklen, 0};
  bool whole = primes::relay(&t.pl, primes::maxworkers, &o);
  close(fds[1]);
  reader.join();
  if (!whole && bytes == UINT64_MAX) return 1;
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("%ld\n", ru.ru_maxrss);
  return 0;
}
