#pragma once
// The characters a part number is written with, for every road that takes one as text (the
// command line, the batch window's workbooks and lists): letters, digits, the "." "_" "-" and
// inner blanks of the film and suffixed forms, and the list markers "+" "#" "*" "(" ")" and the
// "[n]" of a count of pieces. Anything else (a control character, a tab, a character the
// program's text cannot hold, shown as "?") is no part of a part number, and text after a part
// number is never dropped without a word: such a part number is refused, naming what it holds.
#include <string>
#include <string_view>

#include "platform/vb/Like.h"
#include "platform/vb/Strings.h"

namespace lunor {

// A part number as it is read wherever a person writes one (the command line, the chooser's box,
// a row of the part-list workbook): without the blanks at its ends and in capitals, as the
// command line reads its whole line, so "c0805c104k5rac" is the part C0805C104K5RAC on every road.
inline std::string PartNumberAsRead(std::string_view text) { return vb::UCase(vb::Trim(text)); }

// Whether a word (read in capitals) is a part number: it has the shape of a family's part
// numbers, as every part number of the catalogue has ("W610D106M016AT", "J358Y106M016ZT",
// "C0805C104K5RAC", "CA064C154K4RAC", "CDR32C103KAXMS", "Q9RN505335KA", "ZEJ5.7_104J50",
// "QBTCA101AJ"), where text following a part number, or a note, does not ("7800", "AT",
// "(PRE)", "C0G", "Total").
inline bool IsPartNumberWord(std::string_view word) {
  return vb::Like(word, "[JW]###*") || vb::Like(word, "C?##*") || vb::Like(word, "CDR##*") ||
         vb::Like(word, "Q#*") ||
         (vb::Like(word, "[ZQYU][A-Z][A-Z]*") &&
          word.find_first_of("0123456789") != std::string_view::npos);
}

// The catalogue's part-number field holds 35 characters; no part number is longer.
inline constexpr std::size_t kLongestPartNumber = 35;

// Why `pn` (blanks at its ends already trimmed) cannot be a part number; "" when it can.
inline std::string PartNumberTextProblem(std::string_view pn) {
  if (pn.size() > kLongestPartNumber) {
    return "it is " + std::to_string(pn.size()) + " characters long, longer than any part number (" +
           std::to_string(kLongestPartNumber) + " at most)";
  }
  for (const char c : pn) {
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                               (c >= '0' && c <= '9');
    if (letterOrDigit || std::string_view("._- +#*()[]").find(c) != std::string_view::npos) {
      continue;
    }
    const auto code = static_cast<unsigned char>(c);
    if (c == '\t') return "it holds a tab, which no part number has";
    if (c == '\'') return "it holds a quote";
    if (code < 0x20 || code == 0x7F) {
      return "it holds a control character (code " + std::to_string(code) +
             "), which no part number has";
    }
    if (c == '?') {
      return "it holds \"?\" (or a character this program cannot hold, shown as \"?\"), which no "
             "part number has";
    }
    return "it holds \"" + std::string(1, c) + "\", which no part number has";
  }
  return "";
}

}  // namespace lunor
