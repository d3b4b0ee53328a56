/*
 * Works out case size, body size and capacitor type from the letters of a part number, sorts the
 * ripple frequency list, turns a part's name into a model name fit for a file, and converts the
 * graph cursor to a sweep index. The part-number functions depend on their text alone, matching
 * prefixes and looking up size letters. The others also read shared state: RipFreq, the export
 * mode flags, and the cursor and sweep limits. Several write back through their reference
 * arguments, so a caller's variable may differ after the call.
 */
#include "models/Spice_Subs.h"

#include <algorithm>
#include <utility>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

struct SizeByLetter {
  char letter;
  const char* size;
};

template <std::size_t N>
std::string SizeOf(const SizeByLetter (&table)[N], const std::string& letter) {
  // The match is case-sensitive, so callers pass an upper-cased letter. An empty letter, from a
  // number that is too short, matches no entry and gives "Unk".
  for (const SizeByLetter& entry : table) {
    if (letter == std::string(1, entry.letter)) return entry.size;
  }
  return "Unk";
}

// Removes the last n characters (all of them when the text is shorter).
void DropLast(std::string& s, std::size_t n) { s.erase(s.size() - std::min(n, s.size())); }

// The text before the last occurrence of find, trimmed.
std::string BeforeLast(const std::string& s, const std::string& find) {
  return Trim(Left(s, InStrRev(s, find) - 1));
}

// Replaces every occurrence of find until none is left (so ".." cannot re-form from "...").
void ReplaceAll(std::string& s, const std::string& find, const std::string& with) {
  while (InStr(s, find) > 0) s = Replace(s, find, with);
}

}  // namespace

// The fifth character is the size letter, but its meaning depends on the prefix: T is 3528-12
// under W839 and 3258-12 in the general table.
std::string GetTantCaseSize(const std::string& pn) {
  static const SizeByLetter kW839[] = {{'I', "3216-10"}, {'M', "3528-15"}, {'R', "2012-12"},
                                       {'T', "3528-12"}, {'V', "7343-20"}, {'W', "7343-15"},
                                       {'Z', "7343-17"}};
  static const SizeByLetter kW6x5[] = {{'A', "1005"}, {'B', "1505"}, {'C', "2005"},
                                       {'D', "1510"}, {'E', "2010"}, {'F', "2213"},
                                       {'G', "2611"}, {'H', "2815"}, {'X', "2824"}};
  static const SizeByLetter kOther[] = {
      {'A', "3216-18"}, {'B', "3528-21"}, {'C', "6032-28"}, {'D', "7343-31"}, {'E', "7260-38"},
      {'I', "3216-15"}, {'K', "3258-15"}, {'L', "6032-19"}, {'M', "3528-15"}, {'Q', "6032-10"},
      {'R', "2012-12"}, {'S', "3212-18"}, {'T', "3258-12"}, {'U', "6032-15"}, {'V', "7343-20"},
      {'W', "7343-15"}, {'X', "7343-43"}, {'Y', "7343-40"}, {'Z', "7343-17"}};
  const std::string letter = UCase(Mid(pn, 5, 1));
  if (Like(pn, "W839*")) return SizeOf(kW839, letter);
  if (Like(pn, "W613*") || Like(pn, "W6#5*")) return SizeOf(kW6x5, letter);
  return SizeOf(kOther, letter);
}

// Upper-cases the caller's string as well. Film is what remains when no pattern fits, so a number
// starting with QB, which has no digit after the Q, ends there.
std::string GetCapTypeFromPN(std::string& pn) {
  pn = UCase(pn);
  if (Like(pn, "J*")) return "aluminum";
  if (Like(pn, "W*")) return "tantalum";
  if (Like(pn, "C?#*") || Like(pn, "Q#*")) return "ceramic";
  return "film";
}

std::string GetBodySizeFromPN(const std::string& pn) {
  static const SizeByLetter kChipFilm[] = {{'A', "1206"}, {'B', "1210"}, {'C', "1812"},
                                           {'D', "2220"}, {'E', "2824"}, {'F', "4030"},
                                           {'G', "5040"}, {'H', "6054"}};
  std::string upper = UCase(pn);
  if (upper == "UEK718") return "12.7";
  if (Like(upper, "QB[TN]*")) return SizeOf(kChipFilm, Mid(upper, 5, 1));
  if (InStr(upper, " ") > 0) return Mid(NextWord(upper, False), 4);
  if (InStr(upper, "_") > 0) return Mid(SplitToken(upper, "_", True, False), 4);
  return "Unk";
}

// On entry n is the count of entries to sort; on return it is the 1-based position of x, or 0 when
// x is absent.
void SortListAndFind(Integer& n, Single x) {
  const Integer last = std::min<Integer>(n, static_cast<Integer>(RipFreq.UBound));
  for (Integer i = 1; i <= last - 1; ++i) {
    if (RipFreq(i) > RipFreq(i + 1)) {
      SwapSng(RipFreq(i), RipFreq(i + 1));
      // The smaller value just moved to i sinks to its place among the sorted entries before it:
      // 1, 5, 7, 3 becomes 1, 5, 3, 7 and then 1, 3, 5, 7.
      for (Integer j = i; j >= 2 && RipFreq(j) < RipFreq(j - 1); --j) {
        SwapSng(RipFreq(j), RipFreq(j - 1));
      }
    }
  }
  Integer found = 0;
  for (Integer k = 1; k <= last; ++k) {
    // Equality is exact, and the first of any duplicates wins.
    if (RipFreq(k) == x) {
      found = k;
      break;
    }
  }
  n = found;
}

std::string MakeModelName(std::string& name, Boolean& autoFlag, Boolean& numFlag,
                          Boolean& spaceFlag) {
  // Marker characters of list entries end the name (tested in this order, first hit wins).
  name = CutAtFirstOf(name, "*#+?(");
  // RL-network and inductance endings.
  if (Like(name, "*RL")) name = Left(name, InStr(name, "RL") - 1);
  if (Like(name, "*RL*[np]H")) {
    name = BeforeLast(name, "RL");
    // A name can carry both endings: "ABC L2nH RL5nH" is cut to "ABC L2nH", then to "ABC".
    if (Like(name, "*L*[np]H")) name = BeforeLast(name, "L");
  }
  // AUTO goes before the digit test, so with both flags set "AB1234AUTO" ends as "AB".
  if (Like(name, "*AUTO") && autoFlag != 0) DropLast(name, 4);
  if (Like(name, "*####") && numFlag != 0) {
    DropLast(name, 4);
    numFlag = True;
  }
  // A tantalum/aluminium number with a numeric suffix loses one more group of four.
  if (Like(name, "[JW]*[ARXZ]?##") && numFlag != 0) DropLast(name, 4);

  // The caller's spaceFlag is overwritten here; it only reports whether spaces were replaced.
  spaceFlag = CBool(ModeSimplis != 0 || ModeCadence != 0 || ModeMentor != 0);
  if (spaceFlag != 0) name = Replace(name, " ", "_");
  if (ModeSimplis != 0) {
    name = Replace(name, "[", "_x");
    name = Replace(name, "]", "");
    for (const char* bracket : {"{", "}", "(", ")"}) name = Replace(name, bracket, "_");
    name = Replace(name, "\xB0", "");
  }
  // The name becomes a file name in the output folder: no separators, no parent references.
  name = Replace(name, "/", "_");
  name = Replace(name, "\\", "_");
  ReplaceAll(name, "..", "_");
  return name;
}

Single GraphXToFreqIndex() {
  if (!IsSlotIndex(TimeDecade) || Fstart <= 0 || Fstop <= Fstart) return 0;
  const Single t = CursorX * PulseDecTbl(TimeDecade, 2) / 1400;
  // Keeps the reciprocal below from dividing by zero.
  if (!(t > 0)) return 0;
  const Single f = 1 / t;
  // The position is logarithmic: with LastPt 400 and a sweep from 10 Hz to 100 kHz, 1 kHz gives
  // 400 * 2 / 4 = 200.
  const Single index = LastPt * Log10(f / Fstart) / Log10(Fstop / Fstart);
  return RoundSng(index, 0);
}

Boolean IsCermChipPN(const std::string& pn) {
  return CBool(Like(pn, "C[0,1,2][0,1,2,4,5,6,8]*") || Like(pn, "CA[0,1,2][0,1,2,4,5,6,8]*") ||
               Like(pn, "Q9[CQRX]*"));
}

Boolean IsElectrolyticPN(const std::string& pn) { return CBool(Like(pn, "?[6,8,3]*")); }

}  // namespace lunor
