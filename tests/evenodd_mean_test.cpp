// evenodd's mean driven directly, with the sums and counts of more numbers than a test can
// type: a count that has wrapped past 2^31 stands for a value below 1 and gives the mean 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mean.h"
#include "runner.h"

namespace {

using ::PrintTo;

struct meanrow {
  std::string name;
  std::uint32_t sum;    // the wrapped sum, as the program holds it
  std::uint32_t count;  // the wrapped count
  std::int32_t mean;
};

class evenodd_mean : public testing::TestWithParam<meanrow> {};

TEST_P(evenodd_mean, of_sum_and_count) {
  const meanrow &r = GetParam();
  EXPECT_EQ(mean(r.sum, r.count), r.mean);
}

const meanrow rows[] = {
    {"no_numbers", 0, 0, 0},
    {"one_number", 7, 1, 7},
    {"truncates_toward_zero", static_cast<std::uint32_t>(-11), 3, -3},
    {"least_sum_over_one", 0x80000000u, 1, INT32_MIN},
    {"largest_count", 0x7fffffffu, 0x7fffffffu, 1},
    // Regression guard: a count past 2^31 reads as negative and must not divide.
    {"count_wrapped_past_2_31", 1000, 0x80000000u, 0},
    {"count_wrapped_to_minus_1_no_overflow", 0x80000000u, 0xffffffffu, 0},
    {"count_wrapped_to_minus_2", 10, 0xfffffffeu, 0},
    {"count_wrapped_past_2_32", 4, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(rows, evenodd_mean, testing::ValuesIn(rows), rowname);

}  // namespace
