// The check of the element addresses that the workbench's listings print, which differ from
// run to run; its texts are in texts.h.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

// Replaces every printed address with "@" after checking that it equals element 0's
// address plus 4 times the index printed before it on its line; what breaks that rule is
// added to *fault.
inline std::string unaddress(const std::string &out, std::string *fault) {
  std::string r;
  bool havebase = false;
  std::uint64_t base = 0;
  size_t pos = 0;
  for (size_t at; (at = out.find("0x", pos)) != std::string::npos;) {
    size_t end = at + 2;
    while (end < out.size() && std::isxdigit(static_cast<unsigned char>(out[end]))) end++;
    std::uint64_t addr = std::strtoull(out.substr(at + 2, end - at - 2).c_str(), nullptr, 16);
    size_t line = out.rfind('\n', at);
    line = line == std::string::npos ? 0 : line + 1;
    size_t br = out.rfind('[', at);
    if (br == std::string::npos || br < line) {
      *fault += "address without an index: " + out.substr(line, end - line) + "\n";
    } else {
      long long index = std::strtoll(out.c_str() + br + 1, nullptr, 10);
      std::uint64_t b = addr - 4u * static_cast<std::uint64_t>(index);
      if (havebase && b != base)
        *fault += "address does not belong to its index: " + out.substr(line, end - line) + "\n";
      havebase = true;
      base = b;
    }
    r += out.substr(pos, at - pos) + "@";
    pos = end;
  }
  return r + out.substr(pos);
}
