// The accumulator machine: one accumulator, a program counter and six opcodes over a
// program of cells that holds opcodes and operands alike.
#pragma once

#include <cstdint>
#include <cstdio>

// Prints the trace block of one executed instruction from its opcode, the accumulator value
// to show and its own pc; a jump's target it reads from cell pc + 1.
using tracer = void (*)(const std::int32_t *cells, std::int32_t op, std::int32_t acc,
                        std::int32_t pc);

// The product modulo 2^32, so that a large multiply wraps instead of overflowing.
[[nodiscard]] inline std::int32_t mult(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Executes the instruction at *pc, which lies within the n cells, and moves *pc on; returns
// false without executing it when the opcode is unknown or its operand cell lies past the end.
[[nodiscard]] inline bool step(const std::int32_t *cells, std::int32_t n, std::int32_t *acc,
                               std::int32_t *pc, tracer trace) {
  std::int32_t at = *pc;
  std::int32_t op = cells[at];
  if (op < 0 || op > 5 || (op >= 2 && at + 1 >= n)) return false;
  switch (op) {
  case 0:
    printf("STOP\t ACC = %d\t PC = %d", *acc, at);
    *pc = -1;
    return true;
  case 1:
    trace(cells, op, *acc, at);
    *pc = at + 1;
    return true;
  case 2:
    *acc = cells[at + 1];
    break;
  case 3:
    *acc = mult(*acc, cells[at + 1]);
    break;
  }
  // The trace shows the accumulator after a load or multiply but the pc before the move.
  trace(cells, op, *acc, at);
  *pc = op == 4 || (op == 5 && *acc == 0) ? cells[at + 1] : at + 2;
  return true;
}

// Runs the n cells from cell 0 until pc becomes -1 and returns the exit status: 0 after the
// halt, 1 after "err" for an unknown opcode or a pc or operand cell outside the cells.
[[nodiscard]] inline int run(const std::int32_t *cells, std::int32_t n, tracer trace) {
  std::int32_t acc = 0;
  std::int32_t pc = 0;
  while (pc != -1) {
    if (pc < 0 || pc >= n || !step(cells, n, &acc, &pc, trace)) {
      puts("err");
      return 1;
    }
  }
  return 0;
}
