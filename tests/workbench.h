// What the workbench's tests share: the texts of its dialogues, and the check of the
// element addresses its listings print, which differ from run to run.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline const std::string title = "Test massives and pointers\n";
inline const std::string menu =
    "\t\tMain menu\n\tMassive manipulation\na. SetMassiveSize\nb. FillMassive\nc. ViewMassive\n"
    "d. SelectFunc\n\n\tExit - g\n\n\n";
inline const std::string sizedlg =
    "\t\tSetMassiveSize\nSet Massive Size - input integer\nExit from this menu - input "
    "0\n\n\nInput: ";
inline const std::string filldlg =
    "\t\tFill Massive\nYou can devide elements with space or enter.\n"
    "You also can decide to from which element start with e.\nTo exit input g.\n\n\nInput: ";
inline const std::string funcs =
    "\t\tFunctions\t(my - 7|16|24)\n\tRange Operations\n2. Find Max Range\n3. Find Min Range\n"
    "10. Sum Range\n11. Average Range\n18. Diff Min Max Range\n\n\tValue Search\n"
    "6. Find Last Positive\n7. Find Last Negative\n\n\tIndex Search\n8. Find Last Positive Index\n"
    "9. Find Last Negative Index\n13. Find Indices Between\n17. Find Indices Value Range\n\n"
    "\tValue Filtering\n4. Find Indices Above\n5. Find Indices Below\n19. Count Below Value\n"
    "20. Count Above Value\n21. Sum Below Value\n22. Sum Above Value\n23. Find Indices Below "
    "Value\n"
    "24. Find Indices Above Value\n\n\tAverage Comparisons\n25. Count Above Average\n"
    "26. Count Below Average\n27. Find Indices Below Average\n28. Find Indices Above Average\n"
    "29. Sum Below Average\n30. Sum Above Average\n\n\tSpecial Conditions\n1. Find Min Max\n"
    "12. Average Range\n14. Count Multiples\n15. Count Between Equals\n16. Sum Value Range\n\n"
    "\tExit - 0\n";

// The echo of element k, which the fill has just set to v.
inline std::string echo(int k, long long v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Massive - [%d]\t%lld\n", k, v);
  return buf;
}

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
