// The digits of a number in a base of 2 to 10, found without a 64-bit division.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t maxdigits = 64;  // 2^64 - 1 in base 2

// u / b for a base b of 2 to 10, as u / b gives it. Each base is a constant of its own
// case, so that the compiler divides by multiplying instead of a 64-bit division.
[[nodiscard]] constexpr std::uint64_t quotient(std::uint64_t u, std::uint64_t b) {
  switch (b) {
  case 2:
    return u / 2;
  case 3:
    return u / 3;
  case 4:
    return u / 4;
  case 5:
    return u / 5;
  case 6:
    return u / 6;
  case 7:
    return u / 7;
  case 8:
    return u / 8;
  case 9:
    return u / 9;
  case 10:
    return u / 10;
  default:
    return u / b;
  }
}

// Writes the digits of u in base b ('0' to '9'), most significant first, to the end of
// buf[maxdigits], and returns where they start; *top gets the leading digit's value.
[[nodiscard]] constexpr std::size_t inbase(std::uint64_t u, std::uint64_t b, char *buf,
                                           std::uint64_t *top) {
  std::size_t at = maxdigits;
  for (;;) {
    std::uint64_t q = quotient(u, b);
    buf[--at] = static_cast<char>('0' + (u - q * b));
    if (u < b) break;
    u = q;
  }
  *top = u;
  return at;
}
