// The machine's run function on small programs of its own: halts, wrapping multiplies, and
// the "err" end for unknown opcodes and for a pc or operand cell outside the cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "machine.h"
#include "runner.h"
#include "texts.h"

namespace {

using ::PrintTo;
using text::accmachine::err;
using text::accmachine::stop;

struct program {
  const char *name;
  std::int32_t n;         // cells in the program
  std::int32_t cells[8];  // the program and a pad cell past its end
  std::string out;        // the compact trace and what the machine itself printed
  int status;
};

// Prints one step as "[opcode acc pc]", enough to see which instructions ran and in what order.
void brief(const std::int32_t *, std::int32_t op, std::int32_t acc, std::int32_t pc) {
  printf("[%d %d %d]", op, acc, pc);
}

// A print instruction just past the end, so that a machine that reads beyond its cells
// shows it in the trace instead of failing for another reason.
constexpr std::int32_t pad = 1;

const program programs[] = {
    {"stop_at_once", 1, {0, pad}, stop(0, 0), 0},
    {"load_print_stop", 4, {2, -7, 1, 0, pad}, "[2 -7 0][1 -7 2]" + stop(-7, 3), 0},
    {"multiply_wraps_to_zero",
     5,
     {2, 65536, 3, 65536, 0, pad},
     "[2 65536 0][3 0 2]" + stop(0, 4),
     0},
    {"multiply_wraps_negative",
     5,
     {2, 2147483647, 3, 2, 0, pad},
     "[2 2147483647 0][3 -2 2]" + stop(-2, 4),
     0},
    {"multiply_smallest",
     5,
     {2, -2147483647 - 1, 3, -1, 0, pad},
     "[2 -2147483648 0][3 -2147483648 2]" + stop(-2147483648, 4),
     0},
    // Reaching -1 halts like the stop instruction, only without its line.
    {"jump_to_minus_one_halts", 2, {4, -1, pad}, "[4 0 0]", 0},
    {"zero_jump_to_minus_one_halts", 2, {5, -1, pad}, "[5 0 0]", 0},
    {"zero_jump_not_taken", 5, {2, 1, 5, 0, 0, pad}, "[2 1 0][5 1 2]" + stop(1, 4), 0},
    // A taken jump would land on the stop in cell 5 and show its pc.
    {"zero_jump_not_taken_on_negative",
     6,
     {2, -1, 5, 5, 0, 0, pad},
     "[2 -1 0][5 -1 2]" + stop(-1, 4),
     0},
    // A print takes no operand, so it runs in the last cell; pc then falls off the end.
    {"print_in_last_cell", 3, {2, 4, 1, pad}, "[2 4 0][1 4 2]" + err, 1},
    {"unknown_opcode", 2, {6, 0, pad}, err, 1},
    {"negative_opcode", 2, {1, -1, pad}, "[1 0 0]" + err, 1},
    {"unknown_after_steps", 4, {2, 3, 7, 0, pad}, "[2 3 0]" + err, 1},
    {"jump_past_end", 3, {4, 3, 0, pad}, "[4 0 0]" + err, 1},
    {"jump_far_past_end", 3, {4, 2147483647, 0, pad}, "[4 0 0]" + err, 1},
    {"jump_below_zero", 3, {4, -2, 0, pad}, "[4 0 0]" + err, 1},
    {"jump_to_smallest", 3, {4, -2147483647 - 1, 0, pad}, "[4 0 0]" + err, 1},
    {"zero_jump_past_end", 3, {5, 5, 0, pad}, "[5 0 0]" + err, 1},
    {"load_runs_off_end", 2, {2, 4, pad}, "[2 4 0]" + err, 1},
    {"zero_jump_skips_off_end", 4, {2, 1, 5, 0, pad}, "[2 1 0][5 1 2]" + err, 1},
    // An instruction whose operand cell would lie past the end is not executed at all.
    {"load_without_operand", 3, {1, 1, 2, pad}, "[1 0 0][1 0 1]" + err, 1},
    {"multiply_without_operand", 1, {3, pad}, err, 1},
    {"jump_without_operand", 1, {4, pad}, err, 1},
    {"zero_jump_without_operand", 3, {2, 0, 5, pad}, "[2 0 0]" + err, 1},
    {"zero_jump_taken", 6, {2, 0, 5, 5, 4, 0, pad}, "[2 0 0][5 0 2]" + stop(0, 5), 0},
};

class accmachine_run : public testing::TestWithParam<program> {};

TEST_P(accmachine_run, program) {
  const program &p = GetParam();
  testing::internal::CaptureStdout();
  int status = run(p.cells, p.n, brief);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, p.out);
  EXPECT_EQ(status, p.status);
}

INSTANTIATE_TEST_SUITE_P(programs, accmachine_run, testing::ValuesIn(programs), rowname);

}  // namespace
