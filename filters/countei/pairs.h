// Counting the letter pair "ei" a block of text at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The number of pairs "ei" in the n characters at text, given the character that came just
// before them (0 at the start). The count goes through 8-bit partial sums over runs of at
// most 255 characters, a loop without branches that the compiler turns into vector code.
[[nodiscard]] inline std::uint32_t pairs(const unsigned char *text, std::size_t n, int prev) {
  if (n == 0) return 0;
  std::uint32_t count = prev == 'e' && text[0] == 'i';
  for (std::size_t i = 1; i < n;) {
    std::size_t end = n - i > 255 ? i + 255 : n;
    std::uint8_t part = 0;
    for (; i < end; i++) part += (text[i - 1] == 'e') & (text[i] == 'i');
    count += part;
  }
  return count;
}

// Adds the pairs in the next n characters of the text to *count and leaves the last of them
// in *prev, so that a pair split between two blocks still counts; returns false when a "#"
// in the block ends the text there, and the characters after it are not looked at.
[[nodiscard]] inline bool block(const unsigned char *buf, std::size_t n, int *prev,
                                std::uint32_t *count) {
  const void *hash = memchr(buf, '#', n);
  std::size_t len =
      hash ? static_cast<std::size_t>(static_cast<const unsigned char *>(hash) - buf) : n;
  *count += pairs(buf, len, *prev);  // wraps past 2^32 pairs, as the counter always has
  if (len > 0) *prev = buf[len - 1];
  return hash == nullptr;
}
