// The accumulator machine's one transcript: the trace of its built-in program.
#include <string>

#include "runner.h"
#include "texts.h"

namespace {

// The trace block of one step: an empty line, the opcode, its two title lines and the pc.
std::string block(int op, const std::string &title, int pc) {
  return "\ncmd: " + std::to_string(op) + "\n" + title + "\t\tcurr pc = " + std::to_string(pc) +
         "\n";
}

const std::string trace =
    block(2, "\tLoad acc\n\t\tacc = 5\n", 0) + block(3, "\tMult acc\n\t\tacc = 15\n", 2) +
    block(1, "\tPrint acc\n\t\tacc = 15\n", 4) + block(4, "\tJump to\n\t\tto = 7\n", 5) +
    block(2, "\tLoad acc\n\t\tacc = 0\n", 7) + block(5, "\tJump to if acc zero\n\t\tto = 11\n", 9) +
    block(2, "\tLoad acc\n\t\tacc = 2\n", 11) +
    block(5, "\tJump to if acc zero\n\t\tacc != 0\n", 13) +
    block(3, "\tMult acc\n\t\tacc = 8\n", 15) + block(1, "\tPrint acc\n\t\tacc = 8\n", 17) +
    text::accmachine::stop(8, 18);

// The program reads nothing, so what is typed at it changes nothing.
const transcript runs[] = {
    {"builtin_program", "", trace, 0},
    {"input_ignored", "5\nq\n", trace, 0},
};

class accmachine : public testing::TestWithParam<transcript> {};

TEST_P(accmachine, transcript) { expect_transcript(PROG, GetParam()); }

INSTANTIATE_TEST_SUITE_P(runs, accmachine, testing::ValuesIn(runs), rowname);

}  // namespace
