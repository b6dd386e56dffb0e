// The reader of whole numbers against scanf itself: the same bytes read token by token by
// both, in one process, must give the same results, the same values and leave the same
// characters unread, whatever the bytes and wherever the input ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "console.h"
#include "runner.h"

namespace {

using ::PrintTo;

// A stream that holds bytes, read as a file is, from its start; into buf when one is given,
// so that each read of the file ends where the buffer's size says.
FILE *streamof(const std::string &bytes, std::vector<char> *buf = nullptr) {
  FILE *f = tmpfile();
  if (f == nullptr || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) abort();
  rewind(f);
  if (buf != nullptr && setvbuf(f, buf->data(), _IOFBF, buf->size()) != 0) abort();
  return f;
}

std::string shown(const std::string &bytes) {
  std::string r;
  char hex[8];
  for (unsigned char c : bytes) {
    snprintf(hex, sizeof hex, c >= ' ' && c < 127 ? "%c" : "\\x%02x", c);
    r += hex;
  }
  return r;
}

// Reads bytes token by token with scanf (" %lld" when wide, else "%d") and with readwhole,
// whose stream reads read bytes at a time when read is not 0, and stops at the first
// difference in result, value (when wide) or position; after a token that is not a number
// both read the character that stopped it, which must agree.
void differential(const std::string &bytes, bool wide, std::size_t read = 0) {
  SCOPED_TRACE(std::string(wide ? " %lld" : "%d") + " on \"" + shown(bytes) + "\"" +
               (read != 0 ? " read " + std::to_string(read) + " bytes at a time" : ""));
  std::vector<char> buf(read);
  FILE *theirs = streamof(bytes), *ours = streamof(bytes, read != 0 ? &buf : nullptr);
  for (int got = 1; got != EOF && !testing::Test::HasFailure();) {
    long long want = -7;
    int narrowwant = -7;
    std::int64_t value = -7;
    got = wide ? fscanf(theirs, " %lld", &want) : fscanf(theirs, "%d", &narrowwant);
    ASSERT_EQ(readwhole(ours, &value), got);
    if (wide) {
      ASSERT_EQ(value, want);
    }
    ASSERT_EQ(ftell(ours), ftell(theirs));
    if (got == 0) {
      ASSERT_EQ(getc(ours), getc(theirs));
    }
  }
  ASSERT_EQ(feof(ours) != 0, feof(theirs) != 0);
  ASSERT_EQ(getc(ours), getc(theirs));
  fclose(theirs);
  fclose(ours);
}

// Every prefix, so that the input ends at each position, with both formats the programs'
// reads stood in for.
void everyend(const std::string &bytes) {
  for (std::size_t n = 0; n <= bytes.size() && !testing::Test::HasFailure(); n++) {
    differential(bytes.substr(0, n), true);
    differential(bytes.substr(0, n), false);
  }
}

struct streamrow {
  std::string name;
  std::string bytes;
};

const streamrow rows[] = {
    {"empty", ""},
    {"blanks_of_every_kind", " \t\n\v\f\r 12 \r\n"},
    {"minus_then_word", "-x 5"},
    {"plus_then_word", "+y 6"},
    {"sign_then_blank", "- 5 + 6"},
    {"sign_then_sign", "--5 +-6 -+7"},
    {"lone_signs", "- + -"},
    {"int32_edges", "2147483647 2147483648 -2147483648 -2147483649 4294967296"},
    {"int64_edges",
     "9223372036854775807 9223372036854775808 -9223372036854775808 "
     "-9223372036854775809 18446744073709551616"},
    {"long_run", std::string(300, '9') + " -" + std::string(300, '8') + " 3"},
    {"leading_zeros", "000000000000000000000000000000042 -0000009223372036854775808"},
    {"nul_bytes", std::string("1\0 2\0", 5) + std::string("\0-3", 3)},
    {"bytes_above_127", "\x80 7 \xff\xa0 8 \x85 9 -\xe2\x80\x83 4"},
    {"controls_that_are_not_blanks", "\x1c 1 \x1f 2 \x08 3 \x7f 4"},
    {"words_and_glued_digits", "abc 12abc 3-4 5+6"},
    {"other_notations", "0x1f 1.5 2e3 1,000 (9)"},
};

class whole : public testing::TestWithParam<streamrow> {};

TEST_P(whole, reads_as_scanf_does_wherever_input_ends) { everyend(GetParam().bytes); }

INSTANTIATE_TEST_SUITE_P(hostile, whole, testing::ValuesIn(rows), rowname);

// The same bytes read a few at a time, so that every number and every run of white space is
// cut across two reads at each of its places.
TEST_P(whole, reads_as_scanf_does_in_reads_of_every_small_size) {
  for (std::size_t read = 1; read <= 24 && !HasFailure(); read++) {
    differential(GetParam().bytes, true, read);
    differential(GetParam().bytes, false, read);
  }
}

// Tokens placed so that the first of two full reads, of the programs' own size, ends at each
// of their places: white space fills the read up to the cut.
TEST(whole, tokens_cut_across_two_full_reads) {
  static const char *const tokens[] = {
      "-9223372036854775808",
      "+9223372036854775808",
      "2147483648",
      "-00042x",
      "99999999999999999999999",
      "- 5",
      "+x",
      "7",
  };
  for (std::string token : tokens) {
    for (std::size_t cut = 0; cut <= token.size() && !HasFailure(); cut++) {
      std::string bytes = std::string(inbytes - cut, ' ') + token + " 12\n";
      differential(bytes, true, inbytes);
      differential(bytes, false, inbytes);
    }
  }
}

// Random streams of the pieces hostile input is made of.
TEST(whole, random_streams_read_as_scanf_does) {
  static const char *const pieces[] = {
      " ",
      "\t",
      "\n",
      "\v",
      "\f",
      "\r",
      "-",
      "+",
      "0",
      "7",
      "42",
      "x",
      "\x80",
      "\xff",
      "2147483648",
      "9223372036854775807",
      "9223372036854775808",
      "99999999999999999999",
  };
  std::mt19937 gen(29);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces));  // the end: a NUL
  std::uniform_int_distribution<int> length(1, 24);
  for (int run = 0; run < 3000 && !HasFailure(); run++) {
    std::string bytes;
    for (int n = length(gen); n > 0; n--) {
      std::size_t k = pick(gen);
      if (k < std::size(pieces))
        bytes += pieces[k];
      else
        bytes += '\0';
    }
    differential(bytes, true);
    differential(bytes, false);
  }
}

}  // namespace
