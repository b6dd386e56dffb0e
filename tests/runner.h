// Runs a program's real binary on given standard input and captures what it prints.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

struct outcome {
  std::string out;  // everything written to standard output
  std::string err;  // everything written to standard error
  int status;       // exit status, or 128 + signal number
  bool timedout;    // killed for running past its limit
};

struct runopts {
  int limit_ms = 10000;               // wall-clock limit before the child is killed
  const char *stdout_path = nullptr;  // write standard output to this file instead of a pipe
};

// Runs prog with input on standard input and returns what came back. Never throws away
// output: a run past its limit is killed and reported with timedout set.
outcome runprog(const char *prog, std::string_view input, runopts opts = {});

// One row of a transcript table: the bytes typed, the bytes printed and the exit status.
struct transcript {
  const char *name;
  std::string_view in;
  std::string_view out;
  int status;
};

// Shows a row by its name in test listings and failure messages.
void PrintTo(const transcript &row, std::ostream *os);

// Test names for parameterised suites over transcript rows.
std::string rowname(const testing::TestParamInfo<transcript> &info);

// Runs one row against prog and compares output and status exactly.
void expect_transcript(const char *prog, const transcript &row);

// The workbench prints element addresses, which differ from run to run. Replaces every
// printed address with "@" after checking that it equals element 0's address plus 4 times
// the index printed before it on its line; what breaks that rule is added to *fault.
std::string unaddress(const std::string &out, std::string *fault);
