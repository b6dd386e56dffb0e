// The accumulator machine's one transcript: the trace of its built-in program.
#include <string>

#include "runner.h"

namespace {

#define BLOCK(op, title, pc) "\ncmd: " #op "\n" title "\t\tcurr pc = " #pc "\n"

constexpr std::string_view trace = BLOCK(2, "\tLoad acc\n\t\tacc = 5\n", 0)
    BLOCK(3, "\tMult acc\n\t\tacc = 15\n", 2) BLOCK(1, "\tPrint acc\n\t\tacc = 15\n", 4)
        BLOCK(4, "\tJump to\n\t\tto = 7\n", 5) BLOCK(2, "\tLoad acc\n\t\tacc = 0\n", 7)
            BLOCK(5, "\tJump to if acc zero\n\t\tto = 11\n", 9)
                BLOCK(2, "\tLoad acc\n\t\tacc = 2\n", 11)
                    BLOCK(5, "\tJump to if acc zero\n\t\tacc != 0\n", 13)
                        BLOCK(3, "\tMult acc\n\t\tacc = 8\n", 15)
                            BLOCK(1, "\tPrint acc\n\t\tacc = 8\n", 17) "STOP\t ACC = 8\t PC = 18";

// The program reads nothing, so what is typed at it changes nothing.
constexpr transcript runs[] = {
    {"builtin_program", "", trace, 0},
    {"input_ignored", "5\nq\n", trace, 0},
};

class accmachine : public testing::TestWithParam<transcript> {};

TEST_P(accmachine, transcript) { expect_transcript(PROG, GetParam()); }

INSTANTIATE_TEST_SUITE_P(runs, accmachine, testing::ValuesIn(runs), rowname);

}  // namespace
