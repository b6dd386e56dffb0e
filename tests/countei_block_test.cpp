// The block count against the plain count a character at a time, over texts cut into
// blocks of many sizes, so that pairs fall across block edges and the "#" lands at every
// position relative to an edge.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "pairs.h"

namespace {

// The count as the program first made it: one character at a time up to the first "#".
std::uint32_t plain(const std::string &text) {
  std::uint32_t count = 0;
  int prev = 0;
  for (unsigned char c : text) {
    if (c == '#') break;
    if (c == 'i' && prev == 'e') count++;
    prev = c;
  }
  return count;
}

// Feeds the text to block in pieces of size k, as the reads would hand it over.
std::uint32_t blocks(const std::string &text, std::size_t k) {
  std::uint32_t count = 0;
  int prev = 0;
  const auto *p = reinterpret_cast<const unsigned char *>(text.data());
  for (std::size_t at = 0; at < text.size(); at += k)
    if (!block(p + at, text.size() - at < k ? text.size() - at : k, &prev, &count)) break;
  return count;
}

// Texts over a few letters, dense in "e" and "i" so that pairs cross edges often.
std::string letters(std::size_t n, unsigned seed, const char *alphabet) {
  std::mt19937 gen(seed);
  std::string s(n, ' ');
  std::size_t m = std::char_traits<char>::length(alphabet);
  for (char &c : s) c = alphabet[gen() % m];
  return s;
}

constexpr std::size_t sizes[] = {1, 2, 3, 4, 7, 16, 63, 254, 255, 256, 257, 511, 4096, 65536};

TEST(block, matches_plain_count_for_every_block_size) {
  for (unsigned seed = 1; seed <= 20; seed++) {
    std::string text = letters(3000, seed, seed % 2 ? "eix" : "eeiI\n");
    for (std::size_t k : sizes) EXPECT_EQ(blocks(text, k), plain(text)) << seed << " " << k;
  }
}

// A "#" at each position of the text, so at every offset from each block edge: the count
// stops there, and what follows it never counts.
TEST(block, stops_at_a_hash_anywhere) {
  std::string base = letters(600, 7, "eiei x");
  for (std::size_t at = 0; at < base.size(); at++) {
    std::string text = base;
    text[at] = '#';
    text += "eieiei";  // pairs after the "#" that must not count
    for (std::size_t k : sizes) EXPECT_EQ(blocks(text, k), plain(text)) << at << " " << k;
  }
}

// Long runs check the 8-bit partial sums: 255 characters hold at most 128 pairs, and the
// runs have to join without losing a pair at their seams.
TEST(block, long_runs_of_pairs) {
  std::string ei;
  for (int i = 0; i < 100000; i++) ei += "ei";
  std::string eei;
  for (int i = 0; i < 70000; i++) eei += "eei";
  for (std::size_t k : sizes) {
    EXPECT_EQ(blocks(ei, k), 100000u) << k;
    EXPECT_EQ(blocks(eei, k), 70000u) << k;
  }
}

// Bytes that are neither letter, the high ones included, never count or end the text.
TEST(block, any_byte_between) {
  std::string text;
  for (int c = 0; c < 256; c++)
    if (c != '#') text += {'e', static_cast<char>(c), 'i', 'e', 'i'};
  for (std::size_t k : sizes) EXPECT_EQ(blocks(text, k), plain(text)) << k;
}

}  // namespace
