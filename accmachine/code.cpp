// The accumulator machine: its built-in program and the trace of every step.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "console.h"
#include "machine.h"

namespace {

// Loads 5, multiplies by 3 and prints; jumps to the instruction that follows anyway; loads 0
// and takes the jump on zero, loads 2 and passes the jump on zero by; multiplies by 4, prints
// and stops.
constexpr std::int32_t program[] = {2, 5, 3, 3, 1, 4, 7, 2, 0, 5, 11, 2, 2, 5, 1, 3, 4, 1, 0};
constexpr auto ncells = static_cast<std::int32_t>(std::size(program));
static_assert(ncells == 19);

// Prints the five-line trace block of one instruction; an opcode outside 1 to 5 gets only
// its empty and "cmd" lines and a line end.
void pt(const std::int32_t *cells, std::int32_t op, std::int32_t acc, std::int32_t pc) {
  putchar('\n');
  printf("cmd: %d\n", op);
  switch (op) {
  case 1:
    printf("\tPrint acc\n\t\tacc = %d\n", acc);
    break;
  case 2:
    printf("\tLoad acc\n\t\tacc = %d\n", acc);
    break;
  case 3:
    printf("\tMult acc\n\t\tacc = %d\n", acc);
    break;
  case 4:
    printf("\tJump to\n\t\tto = %d\n", cells[pc + 1]);
    break;
  case 5:
    if (acc == 0)
      printf("\tJump to if acc zero\n\t\tto = %d\n", cells[pc + 1]);
    else
      puts("\tJump to if acc zero\n\t\tacc != 0");
    break;
  default:
    break;
  }
  if (op >= 1 && op <= 5) printf("\t\tcurr pc = %d", pc);
  putchar('\n');
}

}  // namespace

int main() {
  int status = run(program, ncells, pt);
  // The whole trace fits in the output buffer, so only the final flush can meet the failure.
  checkstdout();
  return status;
}
