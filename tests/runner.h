// Runs a program's real binary on given standard input and captures what it prints.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "timelimits.h"

struct outcome {
  std::string out;  // everything written to standard output
  std::string err;  // everything written to standard error
  int status;       // exit status, or 128 + signal number
  bool timedout;    // killed for running past its limit
  bool stopped;     // killed by the harness at the point that runopts::stop names
  std::string fds;  // the program's open descriptors when it was stopped, as "0 1 2"
};

// The chunks of standard input, handed over one after another as its source says.
using feed = std::vector<std::string>;

// Where the harness kills a run that has not ended by itself: nowhere; once the program
// waits for input that does not come, blocked reading standard input with nothing left to
// read there and every chunk written; once it has read all it was given and works on
// it, having spent a tenth of a second of its own CPU time since without reading; or once
// its kept output holds runopts::awaited bytes, for a program that never waits.
enum class stopat { never, waiting, working, arrived };

// Where standard input comes from: one setting, as a shell line has one "<".
namespace from {
// A pipe that the harness writes the feed into (the default). When apart is set, as a
// terminal or a slow pipe hands input over, each chunk but the first only once the program
// waits for more, blocked reading standard input with every byte before it read, so that
// each one reaches the program in a read of its own. When questions are given, one for each
// chunk, as a script answers a dialogue, each chunk only once the kept output has grown
// since the chunk before and ends with its question: a question held back in the program's
// buffer leaves its answer unwritten until the run's limit. Then, if endless is not empty,
// it is written again and again for as long as the program runs; otherwise the pipe is
// closed. The texts stay the caller's: with strings of its own here, g++ 12 at -O1 warns,
// falsely, of uninitialised bytes in the std::function of a runopts' target.
struct fed {
  bool apart = false;
  std::span<const std::string> questions = {};
  std::string_view endless = {};
};
// A pipe that the feed is written into in full before the program starts; it then stays
// open with nothing more to read, and standard input is non-blocking: the read after the
// input fails with EAGAIN, a read error that comes after what the program has read. At most
// a pipe's capacity (64 KiB) of input.
struct stalled {};
// A terminal (a pseudo-terminal without echo) on which the feed's chunks have been typed
// before the program starts; it then stays open with nothing more typed, so a program that
// does not stop by itself waits until its limit. At most a terminal line's buffer (4 KiB) of
// input.
struct terminal {};
struct path {  // the file of this name; the feed is not written
  const char *name;
};
struct fd {  // this open descriptor, which the test closes; the feed is not written
  int fd;
};
}  // namespace from
using source = std::variant<from::fed, from::stalled, from::terminal, from::path, from::fd>;

// Where standard output goes: one setting, as a shell line has one ">".
namespace to {
struct kept {};  // a pipe whose bytes the outcome keeps in out (the default)
// A pipe whose bytes are handed to take as they arrive instead of kept in out; it is
// closed once take returns false, as a reader that has read enough: the program's next
// write then meets SIGPIPE. A long list passes through without being held. A late reader
// reads nothing until the program waits in a write that the full pipe holds up, or ends;
// when pipe is not 0, the reader sets its pipe to that size before the program starts.
// When halting is set, the harness reads 4 KiB at a time, stops the program after each
// read and lets it go on once it has stopped, which cuts short a write that waits on the
// pipe that the small read left nearly full.
struct reader {
  std::function<bool(std::string_view)> take;
  bool late = false;
  int pipe = 0;
  bool halting = false;
};
// A new regular file, as "> file" makes; out then holds what it holds once the program has
// ended or been killed. When limit is not 0, the file may grow no further than that many
// bytes: the write past it fails with EFBIG, as a disk that fills up in mid-run.
struct file {
  long limit = 0;
};
struct path {  // the existing file of this name, opened for writing and emptied
  const char *name;
};
// A pipe whose reader has gone before the program starts, with SIGPIPE ignored, as a shell
// that ignores it leaves it: every write fails with EPIPE.
struct unread {};
struct fd {  // this open descriptor, as "1<>" opens a file: not emptied; the test closes it
  int fd;
};
}  // namespace to
using target = std::variant<to::kept, to::reader, to::file, to::path, to::unread, to::fd>;

struct runopts {
  // A run is killed once it has gone this long without progress: without a byte written
  // to its output or taken from the chunks of its input (the endless text is no progress).
  int limit_ms = timing::quiet_ms;
  int most_ms = timing::run_ms;  // and once it has run this long in all
  stopat stop = stopat::never;   // and where its row needs it stopped
  std::size_t awaited = 0;       // with stopat::arrived, the bytes of output a row waits for
  source in = from::fed{};
  target out = to::kept{};
  bool noerror = false;  // the program starts without standard error
  // When not 0, the most address space the program may take, in bytes (ulimit -v).
  long memory_limit = 0;
  // When not 0, the most stack the program may take, in bytes (ulimit -s).
  long stack_limit = 0;
  // The program may run on one CPU alone, the one it starts on (taskset -c).
  bool one_cpu = false;
  // When not 0, the most processes and threads the program's user may have (prlimit
  // --nproc). Root is exempt from the limit, so a harness run as root starts the program as
  // a user of its own that no other process runs as (a reserved id from 65000 to 65533, no
  // other groups), from a copy that user can reach.
  long process_limit = 0;
  // Settings, as NAME=value, that the program finds in its environment before the
  // harness's own, which they override.
  std::vector<std::string> environment = {};
  // When not empty, the control group directory that the program joins before it starts.
  std::string group = {};
};

// Runs prog on the fed input and returns what came back. Never throws away output: a run
// past its limits, scaled, is killed and reported with timedout set. A program may end without
// reading all its input; that is not a failure.
outcome runfeed(const char *prog, const feed &in, runopts opts = {});

// The same with the whole input written at once.
outcome runprog(const char *prog, std::string_view input, runopts opts = {});

// Whether a harness run as root finds a place for a copy of prog that its reserved user may
// run, as a run with a process limit needs; *why says why not. Always so for other users.
bool reservedcanrun(const char *prog, std::string *why);

// A time limit of timelimits.h as it holds here: limit_ms, or under an emulator that many times
// as long as timing::emulated says.
int scaled(int limit_ms);

// Whether the programs run behind an emulator (CONSOLEPROGRAMS_EMULATOR, words that start
// the command line before the program's path), which limits, CPU affinity and the
// program's own /proc entries then describe instead. A foreign build that the machine runs
// itself, i386 on amd64, has none.
bool underemulator();

// Whether the tests run under AddressSanitizer or ThreadSanitizer, which reserve more memory
// and run the programs slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitizers = true;
#else
constexpr bool sanitizers = false;
#endif

// FNV-1a over 64 bits: the digest of a long output that a test compares without keeping
// it, from fnvstart, one part after another.
constexpr std::uint64_t fnvstart = 14695981039346656037u;
constexpr std::uint64_t fnv(std::uint64_t digest, std::string_view part) {
  for (char c : part) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return digest;
}

// The path of the built program called name (massives, countei, ...).
const char *progpath(std::string_view name);

// One row of a transcript table: the bytes typed, the bytes printed and the exit status.
struct transcript {
  std::string name;
  std::string in;
  std::string out;
  int status;
};

// Shows a row of any table by its name in test listings and failure messages. gtest finds
// it for a row type declared in the global namespace; a table whose row type lives in a
// namespace of its own brings it in there with "using ::PrintTo;".
template <typename Row>
requires requires(const Row &row, std::ostream *os) { *os << row.name; }
void PrintTo(const Row &row, std::ostream *os) { *os << row.name; }

// The test name of a row in a parameterised suite: its name. A generic lambda, so that
// INSTANTIATE_TEST_SUITE_P takes it for a table of any row type.
inline constexpr auto rowname = [](const auto &info) { return std::string(info.param.name); };

// Turns the output of a run into the form a table shows, adding to *fault what it finds
// wrong on the way (the workbench's addresses, for one).
using normaliser = std::function<std::string(const std::string &out, std::string *fault)>;

// Compares a run with the output and status a row expects, through normal if given; the
// run must end within its limit and write nothing on standard error.
void expect_outcome(const outcome &r, std::string_view out, int status,
                    const normaliser &normal = {});

// Runs one row against prog and compares output and status exactly.
void expect_transcript(const char *prog, const transcript &row, const normaliser &normal = {});
