#include "batch/PartFiles.h"

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// A part's file tells what it is in its first lines; a netlist closes with ".END" or ".ENDS"
// after its elements, which a file of one part's model keeps short.
constexpr std::size_t kHeadBytes = 4096;
constexpr std::size_t kNetListBytes = 64 * 1024;

// The lines of the first `bytes` bytes of a file (without their line ends), and whether that
// was the whole file; none when it cannot be read.
std::vector<std::string> FirstLines(const std::string& path, std::size_t bytes, bool& whole) {
  std::vector<std::string> lines;
  whole = false;
  std::ifstream in(ResolvePath(path), std::ios::binary);
  if (!in) return lines;
  std::string text(bytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  whole = text.size() <= bytes;
  if (!whole) text.resize(bytes);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line cut by the end of what was read is not a line of the file.
    if (last && !whole) break;
    lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

bool StartsWith(const std::string& text, const std::string& head) {
  return text.compare(0, head.size(), head) == 0;
}

// The number a text gives after `label` (Val's reading, blanks before it skipped); false when the
// label is not there.
bool NumberAfter(const std::string& line, const std::string& label, Single& value) {
  const std::size_t at = line.find(label);
  if (at == std::string::npos) return false;
  value = static_cast<Single>(Val(line.substr(at + label.size())));
  return true;
}

// "! Temperature  25 degC, Bias @  0 Vdc" (with " [x3 Pcs. in Parallel]" after it).
PartFileHead TouchstoneHead(const std::vector<std::string>& l) {
  PartFileHead h;
  if (l.size() < 5 || l[0] != "! 1-port Z-parameter file, multiple frequency points" ||
      !StartsWith(l[1], "! Part No.'") || !StartsWith(l[2], "! Temperature ") ||
      l[3] != "# HZ Z MA R 1" || l[4] != "! freq magZ angZ") {
    return h;
  }
  const std::size_t end = l[1].find("' Capacitance ");
  if (end == std::string::npos) return h;
  if (l[2].find("degC, Bias @ ") == std::string::npos) return h;
  h.part = l[1].substr(11, end - 11);
  if (!NumberAfter(l[2], "! Temperature ", h.condition.temperature) ||
      !NumberAfter(l[2], "degC, Bias @ ", h.condition.bias)) {
    return h;
  }
  h.condition.known = true;
  h.ours = true;
  return h;
}

// The circuit a two-port file draws, series or shunt, then "! Temp: 25degC, Bias: 0Vdc".
PartFileHead SParameterHead(const std::vector<std::string>& l) {
  static const std::vector<std::string> kSeries = {
      "!                   ||", "!   +----o S11 o----||----o S22 o----+",
      "!   |               ||               | ", "!   Zi    Port 1          Port 2     Zo",
      "!   |                                |", "!   +----o S12 o----------o S21 o----+"};
  static const std::vector<std::string> kShunt = {
      "!   +----o S11 o----+----o S22 o----+", "!   |               |               |",
      "!   Zi   Port 1    ===    Port 2    Zo", "!   |               |               |",
      "!   +----o S12 o----+----o S21 o----+"};
  PartFileHead h;
  if (l.empty() || l[0] != "! 2-port S-parameter, multiple frequency points") return h;
  std::size_t at = 1;
  for (const std::vector<std::string>* drawing : {&kSeries, &kShunt}) {
    if (l.size() < 1 + drawing->size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < drawing->size(); ++k) same = same && l[1 + k] == (*drawing)[k];
    if (same) {
      at = 1 + drawing->size();
      break;
    }
  }
  if (at == 1 || l.size() < at + 6) return h;
  if (l[at] != "!" || !StartsWith(l[at + 1], "! Zi = Zo = ") || !StartsWith(l[at + 2], "! Cap: ") ||
      !StartsWith(l[at + 3], "! Temp: ") || !StartsWith(l[at + 4], "# HZ S DB R ") ||
      !StartsWith(l[at + 5], "!freq ")) {
    return h;
  }
  if (l[at + 3].find("degC, Bias: ") == std::string::npos) return h;
  const std::size_t esr = l[at + 2].find(", ESR: ");
  if (esr == std::string::npos) return h;
  h.part = l[at + 2].substr(7, esr - 7);
  if (!NumberAfter(l[at + 3], "! Temp: ", h.condition.temperature) ||
      !NumberAfter(l[at + 3], "degC, Bias: ", h.condition.bias)) {
    return h;
  }
  h.condition.known = true;
  h.ours = true;
  return h;
}

// ".SUBCKT name 1 n", a few comment lines with "* Temp@ 25°C, Bias@ 0Vdc , Center Freq@ ..." and
// "* LUNOR Model ...", the elements, and ".ENDS" or ".END" as its last line.
PartFileHead NetListHead(const std::vector<std::string>& l, bool whole) {
  PartFileHead h;
  if (!whole || l.empty() || !StartsWith(l[0], ".SUBCKT ")) return h;
  std::vector<std::string> words;
  for (std::size_t at = 0; at < l[0].size();) {
    const std::size_t end = l[0].find(' ', at);
    words.push_back(l[0].substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  if (words.size() != 4 || words[2] != "1") return h;
  std::size_t last = l.size();
  while (last > 0 && Trim(l[last - 1]).empty()) --last;
  if (last == 0 || (l[last - 1] != ".ENDS" && l[last - 1] != ".END")) return h;
  for (std::size_t k = 1; k + 1 < last && k <= 4; ++k) {
    if (!StartsWith(l[k], "* Temp@ ") || !StartsWith(l[k + 1], "* LUNOR Model ")) continue;
    if (l[k].find("Vdc , Center Freq@ ") == std::string::npos) return h;
    if (!NumberAfter(l[k], "* Temp@ ", h.condition.temperature) ||
        !NumberAfter(l[k], "Bias@ ", h.condition.bias)) {
      return h;
    }
    h.part = words[1];
    h.condition.known = true;
    h.ours = true;
    return h;
  }
  return h;
}

// The letters (upper case) and digits of a text.
std::string LettersAndDigits(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80 && std::isalnum(u)) out += static_cast<char>(std::toupper(u));
  }
  return out;
}

// A part's name without the count of pieces a file's name or model adds to it: "[2]", or in a
// Simplis netlist "_x2".
std::string WithoutPieces(const std::string& name) {
  std::size_t end = name.size();
  if (end > 2 && name[end - 1] == ']') {
    std::size_t at = end - 1;
    while (at > 0 && std::isdigit(static_cast<unsigned char>(name[at - 1]))) --at;
    if (at > 0 && at < end - 1 && name[at - 1] == '[') return name.substr(0, at - 1);
    return name;
  }
  std::size_t at = end;
  while (at > 0 && std::isdigit(static_cast<unsigned char>(name[at - 1]))) --at;
  if (at < end && at >= 2 && (name[at - 1] == 'x' || name[at - 1] == 'X') && name[at - 2] == '_') {
    return name.substr(0, at - 2);
  }
  return name;
}

}  // namespace

PartFileHead ReadPartFileHead(const std::string& path, PartFileKind kind) {
  bool whole = false;
  const std::vector<std::string> lines =
      FirstLines(path, kind == PartFileKind::NetList ? kNetListBytes : kHeadBytes, whole);
  switch (kind) {
    case PartFileKind::Touchstone: return TouchstoneHead(lines);
    case PartFileKind::SParameter: return SParameterHead(lines);
    case PartFileKind::NetList: return NetListHead(lines, whole);
  }
  return {};
}

std::string SParameterFilePart() {
  return Replace(FormatCapacitance(CapPF(1), ""), "\xB5", "u");
}

bool NamesPart(const std::string& named, const std::string& part) {
  const std::string p = LettersAndDigits(WithoutPieces(part));
  return !p.empty() && LettersAndDigits(WithoutPieces(named)) == p;
}

}  // namespace lunor
