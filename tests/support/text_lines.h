#pragma once
// Texts and lists read line by line.
#include <string>
#include <vector>

#include "platform/forms/Lists.h"

namespace lunor::testing {

// The pieces of a text between its CRLFs: a text that ends in CRLF ends with an empty piece.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return out;
    start = end + 2;
  }
}

// The entries of a list box, first to last.
inline std::vector<std::string> Entries(const vb::ListBox& list) {
  std::vector<std::string> out;
  for (vb::Integer i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

}  // namespace lunor::testing
