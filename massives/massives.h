// The array workbench: its state and the dialogues that share it.
#pragma once

#include <cstdint>

constexpr std::int32_t MASSIVE_CAPACITY = 10000;

struct massive_state {
  std::int32_t size;    // elements in use; may be negative, never above the capacity
  std::int32_t filled;  // 1 once a fill has completed or was ended with "g"
  std::int32_t values[MASSIVE_CAPACITY];
};

// Discards the rest of the input line; 1 at end of input or at character code 3 or 4.
// It may end the program instead: when standard output or standard input has failed, it
// exits with status 2.
[[nodiscard]] int flush();

void setmass(std::int32_t *size);
[[nodiscard]] std::int32_t fillmass(std::int32_t size, std::int32_t *values);
void viewmass(std::int32_t size, const std::int32_t *values);
void selfunc(std::int32_t size, const std::int32_t *values);
void range(std::int32_t fn, std::int32_t size, const std::int32_t *values);
void find(std::int32_t fn, std::int32_t size, const std::int32_t *values);
