// The mean of one class of numbers, from the sum and the count that wrap modulo 2^32.
#pragma once

#include <cstdint>

// Sums and counts are kept unsigned so that they wrap modulo 2^32; they are printed as the
// signed 32-bit values they stand for.
[[nodiscard]] inline std::int32_t tosigned(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// Returns the mean truncated toward zero, or 0 for a class that holds no numbers, or so many
// that its count has wrapped past 2^31 and stands for a value below 1. A positive count also
// rules out the one overflowing division, -2147483648 / -1.
[[nodiscard]] inline std::int32_t mean(std::uint32_t sum, std::uint32_t count) {
  std::int32_t n = tosigned(count);
  return n > 0 ? tosigned(sum) / n : 0;
}
