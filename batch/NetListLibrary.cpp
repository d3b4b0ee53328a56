/*
 * Builds the file names and header texts of netlist libraries from a style pattern and a group
 * number. The seed run and the part-list run each have a naming scheme, and both fill a
 * LibraryName. To list a style's libraries, StyleGroups picks the groups of its family, each group
 * is named under both schemes, and the header lines of the names that equal the run's own file
 * name are gathered. The group numbers tie StyleGroups, the branches of both naming functions and
 * kCeramicGroup together, so a change to one has to be carried through the others.
 */
#include "batch/NetListLibrary.h"

#include <string>

#include "core/Spice_Qov_VB.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

// The dielectric of a ceramic group, as library names carry it.
const char* const kCeramicGroup[] = {"", "C0G", "X5R", "X7R", "X8L", "X8R", "Y5V", "Z5U"};

}  // namespace

// Film styles are tested before the ceramic branch of the same group, which would otherwise take
// them. "C0805*" in group 3 gives the file name "LUNOR C0805_X7R-NetList.LIB", the style text
// "C0805*" and the extra text "X7R Dielectric".
LibraryName SeedLibraryName(const std::string& style, int group, bool alias) {
  const std::string s3 = vb::Left(style, 3), s4 = vb::Left(style, 4), s5 = vb::Left(style, 5),
                    s7 = vb::Left(style, 7);
  std::string prefix = "LUNOR ", piece, suffix, description;
  // Only three characters of the style go into the name, so film styles that agree in these and in
  // the dielectric get the same seed file name.
  auto film = [&](const char* dielectric) {
    prefix = "LUNOR Film_";
    piece = s3;
    suffix = std::string("_") + dielectric + "-";
    description = std::string(dielectric) + " Dielectric";
  };
  auto ceramic = [&](const std::string& stylePiece, const std::string& dielectric,
                     const std::string& described) {
    piece = stylePiece;
    suffix = "_" + dielectric + "-";
    description = described + " Dielectric";
  };
  if (group == 1 && Like(style, "Z*")) {
    film("PEN");
  } else if (group == 1) {
    ceramic(Like(style, "BVQ*") ? s7 : s5, "C0G", "C0G");
  } else if (group == 2 && Like(style, "QBT*")) {
    film("PPS");
  } else if (group == 2 && Like(style, "QBN*")) {
    film("PEN");
  } else if (group == 2) {
    ceramic(s5, "X5R", "X5R");
  } else if (group == 3 && Like(style, "Y*")) {
    film("PET");
  } else if (group == 3) {
    ceramic(Like(style, "BVQ*") ? s7 : s5, "X7R", "X7R");
  } else if (group == 4 && Like(style, "U*")) {
    film("PPS");
  } else if (group == 5 && Like(style, "UEK*")) {
    prefix = "LUNOR Paper-";
    description = "Paper Dielectric";
  } else if (group >= 4 && group <= 7) {
    ceramic(s5, kCeramicGroup[group], kCeramicGroup[group]);
  } else if (group == 8) {
    ceramic(s5, "C0G_HiV", "C0G High Voltage");
  } else if (group == 9) {
    ceramic(s5, "C0G_HiT", "C0G High Temperature");
  } else if (alias) {
    // The alias needs a fixed name because its style pattern arrives as "W610*", which the last
    // branch would turn into a W610 file.
    prefix = "LUNOR W616-";
  } else {
    piece = s4;
    suffix = "-";
  }
  LibraryName name;
  name.fileName = prefix + piece + suffix + "NetList.LIB";
  // Groups 8 and 9 get a pattern of their own, by which StyleDescriptionLine finds the
  // high-voltage or high-temperature row.
  name.styleText = alias ? "W616*" : group == 8 ? "C_HiV*" : group == 9 ? "C_HiT*" : style;
  name.extra = description;
  name.describeAs = name.styleText;
  return name;
}

LibraryName ListLibraryName(const std::string& style, int group) {
  const std::string base = HeadOf(style, 0, "*");
  std::string title, stem;
  auto film = [&](const std::string& dielectric) {
    title = "Film-" + dielectric + " Dielectric " + base;
    stem = "Film_" + dielectric + " " + base;
  };
  auto ceramic = [&](const std::string& dielectric) {
    title = base + "-" + dielectric + " Dielectric";
    stem = base + "_" + dielectric;
  };
  // Film libraries are named by their style, so two styles of one film family never share a
  // file (the second would replace the first).
  if (group == 0) {
    title = stem = base;
  } else if (group == 1 && Like(style, "Z*")) {
    film("PEN");
  } else if (group == 2 && Like(style, "QBT*")) {
    film("PPS");
  } else if (group == 2 && Like(style, "QBN*")) {
    film("PEN");
  } else if (group == 3 && Like(style, "Y*")) {
    film("PET");
  } else if (group == 4 && Like(style, "U*")) {
    film("PPS");
  } else if (group == 5 && Like(style, "U*")) {
    title = "Paper Dielectric " + base;
    stem = "Paper";
  } else if (group >= 1 && group <= 7) {
    // The range test keeps the index inside the table's eight entries, of which entry 0 is only a
    // filler.
    ceramic(kCeramicGroup[group]);
  } else if (group == 8) {
    ceramic("C0G_HiVolt");
  } else {
    ceramic("C0G_HiTemp");
  }
  LibraryName name;
  name.fileName = "LUNOR " + stem + "-NetList.LIB";
  name.styleText = title;
  // The description follows the style, so film and paper libraries are described as film.
  name.describeAs = style;
  return name;
}

std::string LibraryStyleLine(const std::string& styleText, const std::string& extra) {
  return "* the specific style incorporated in this library: " + HeadOf(styleText, 0, "*") +
         (extra.empty() ? "" : " " + extra);
}

namespace {

// The groups a style's parts fall into, by its family: a chip style's dielectrics with the C0G
// high-voltage and high-temperature files, a film style's one (paper for UEK), a whole
// electrolytic or (in the part-list run) leadframe style.
std::vector<int> StyleGroups(const std::string& style, bool seedRun) {
  if (Like(style, "C?#*") || Like(style, "Q#*")) return {1, 2, 3, 4, 5, 6, 7, 8, 9};
  if (Like(style, "BVQ#*")) {
    if (seedRun) return {1, 2, 3, 4, 5, 6, 7};
    return {0};
  }
  if (Like(style, "[ZQYU][A-Z]*")) {
    const std::string letter = vb::Left(style, 1);
    // UEK begins with U and would come out as group 4 below, so it is answered first.
    if (Like(style, "UEK*")) return {5};
    // The letters stand at places 2, 4, 6 and 8 of the text, so half the position is the group: Z
    // gives 1, Q 2, Y 3 and U 4.
    return {static_cast<int>(InStr(std::string(" Z Q Y U"), letter) / 2)};
  }
  return {0};
}

std::vector<StyleLibrary> StyleLibraries(const std::string& entry, bool seedRun) {
  const bool alias = Like(entry, "W616*");
  const std::string seedStyle = alias ? "W610*" : entry + "*";
  std::vector<StyleLibrary> out;
  for (const int group : StyleGroups(entry + "*", seedRun)) {
    const LibraryName seed = SeedLibraryName(seedStyle, group, alias);
    const LibraryName list = ListLibraryName(entry + "*", group);
    StyleLibrary library{seedRun ? seed.fileName : list.fileName, {}};
    for (const LibraryName* name : {&seed, &list}) {
      // The run's own name always matches, so there is at least one line. For C0805 both schemes
      // name group 3 alike and two lines are kept, one with "C0805 X7R Dielectric" and one with
      // "C0805-X7R Dielectric". In group 8 one name has "_HiV" and the other "_HiVolt", so only
      // one line is kept.
      if (name->fileName == library.fileName) {
        library.styleLines.push_back(LibraryStyleLine(name->styleText, name->extra));
      }
    }
    out.push_back(library);
  }
  return out;
}

}  // namespace

std::vector<StyleLibrary> SeedStyleLibraries(const std::string& entry) {
  return StyleLibraries(entry, true);
}

std::vector<StyleLibrary> ListStyleLibraries(const std::string& entry) {
  return StyleLibraries(entry, false);
}

std::string StyleDescriptionLine(const std::string& styleText) {
  struct Row {
    const char* pattern;
    const char* pattern2;
    const char* line;
  };
  static const Row kRows[] = {
      {"Q#*", "C?#*", "Ceramic or MLCC SMD Capacitors"},
      {"C_HiV*", nullptr, "High Voltage Ceramic or MLCC SMD Capacitors"},
      {"C_HiT*", nullptr, "High Temperature Ceramic or MLCC SMD Capacitors"},
      {"BVQ*", nullptr, "Ceramic or MLCC SMD w/Leadframe Capacitors"},
      {"[ZQYU]*", nullptr, "Film SMD Capacitors"},
      {"J*", nullptr, "QJ or Aluminum Polymer SMD Capacitors"},
      {"W6[573]5*", nullptr, "CWR09 Tantalum-MnO2 SMD Capacitors"},
      {"W614*", nullptr, "CWR11 Tantalum-MnO2 SMD Capacitors"},
      {"W612*", nullptr, "COTS Tantalum-MnO2 SMD Capacitors"},
      {"W611*", nullptr, "Low ESR Tantalum-MnO2 SMD Capacitors"},
      {"W617*", nullptr, "Fused Tantalum-MnO2 SMD Capacitors"},
      {"W613*", nullptr, "High Reliability Tantalum-MnO2 SMD Capacitors"},
      {"W61[95]*", nullptr, "High Temperature Tantalum-MnO2 SMD Capacitors"},
      {"W878*", nullptr, "Ultra-Low ESR Tantalum-MnO2 SMD Capacitors"},
      {"W8[34]*", nullptr, "ZQ or Tantalum Polymer SMD Capacitors"}};
  // The first match wins, so the ceramic row has to stand before "[ZQYU]*", which would also take
  // a Q followed by a digit. "C_HiV*" gets past the ceramic row because "#" wants a digit where it
  // has an H.
  for (const Row& r : kRows) {
    if (Like(styleText, r.pattern) || (r.pattern2 && Like(styleText, r.pattern2))) {
      return std::string("*     ") + r.line;
    }
  }
  return "*     Tantalum-MnO2 SMD Capacitors";
}

std::string PartTypeColumn(const std::string& entry) {
  std::string text = entry;
  text = CutAtWildcard(Trim(PopCommaField(text, False)));
  // Longer text is cut first so that the count of blanks below cannot turn negative, which the
  // cast to size_t would make huge.
  if (Len(text) > 30) return vb::Left(text, 30);
  return text + std::string(static_cast<std::size_t>(30 - Len(text)), ' ');
}

void WriteLibraryClose(int fileNumber) {
  PrintLine(fileNumber);
  PrintLine(fileNumber, {"* Library Close"});
  PrintLine(fileNumber, {".END"});
}

}  // namespace lunor
