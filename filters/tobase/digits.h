// The digits of a number in a base of 2 to 10, found without a 64-bit division.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t maxdigits = 64;  // 2^64 - 1 in base 2

// The digits of u in base b, as inbase gives them. The base is a constant, so that the
// compiler divides by multiplying instead of a 64-bit division, and the loop chooses no
// base for each digit.
template <std::uint64_t b>
[[nodiscard]] constexpr std::size_t digitsof(std::uint64_t u, char *buf, std::uint64_t *top) {
  std::size_t at = maxdigits;
  for (; u >= b; u /= b) buf[--at] = static_cast<char>('0' + u % b);
  buf[--at] = static_cast<char>('0' + u);
  *top = u;
  return at;
}

// Writes the digits of u in base b ('0' to '9'), most significant first, to the end of
// buf[maxdigits], and returns where they start; *top gets the leading digit's value. A base
// outside 2 to 10 writes no digit.
[[nodiscard]] constexpr std::size_t inbase(std::uint64_t u, std::uint64_t b, char *buf,
                                           std::uint64_t *top) {
  switch (b) {
  case 2:
    return digitsof<2>(u, buf, top);
  case 3:
    return digitsof<3>(u, buf, top);
  case 4:
    return digitsof<4>(u, buf, top);
  case 5:
    return digitsof<5>(u, buf, top);
  case 6:
    return digitsof<6>(u, buf, top);
  case 7:
    return digitsof<7>(u, buf, top);
  case 8:
    return digitsof<8>(u, buf, top);
  case 9:
    return digitsof<9>(u, buf, top);
  case 10:
    return digitsof<10>(u, buf, top);
  default:
    *top = u;
    return maxdigits;
  }
}
