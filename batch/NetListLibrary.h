#pragma once
// The NetList library files of the batch window: their names by style and dielectric group, the
// description line of their header, their closing lines, and the work file the part-list run
// gathers the models of one library in.
#include <string>
#include <vector>

namespace lunor {

// The file number a library is written through.
inline constexpr int kLibraryFile = 10;

// What names a library: its file name (without folder), the style text and extra text of its
// header, and the style its description line is chosen by.
struct LibraryName {
  std::string fileName;
  std::string styleText;
  std::string extra;
  std::string describeAs;
};

// A library of the seed run: the style pattern (CurrentStyle, "C0805*"), the group of its work
// list (0 electrolytic; 1..7 ceramic dielectrics or film families, 8 and 9 the C0G high-voltage
// and high-temperature files) and whether the style is the alias series W616.
LibraryName SeedLibraryName(const std::string& style, int group, bool alias);

// A library of the part-list run: the style pattern and the group (0 a whole electrolytic or
// leadframe style). Each film style has a library of its own.
LibraryName ListLibraryName(const std::string& style, int group);

// The line of a library's header that names its style: "* the specific style incorporated in
// this library: C0805 X7R Dielectric".
std::string LibraryStyleLine(const std::string& styleText, const std::string& extra);

// A library a style may have under a run's names: its file name and the style lines (of either
// run's header) a library of that name and style carries. Every group of the style's family is
// given, made by the run or not.
struct StyleLibrary {
  std::string fileName;
  std::vector<std::string> styleLines;
};
// For a style of the style list ("C0805", "W616"), named as the seed run or the part-list run
// names its libraries.
std::vector<StyleLibrary> SeedStyleLibraries(const std::string& entry);
std::vector<StyleLibrary> ListStyleLibraries(const std::string& entry);

// The description line of a library's header for a style text (first matching pattern).
std::string StyleDescriptionLine(const std::string& styleText);

// The part types of a library as its header lists them: the entry's text before its first
// comma, trimmed and cut at a wildcard, in a column of 30 characters.
std::string PartTypeColumn(const std::string& entry);

// The lines that end a library: an empty line, "* Library Close" and ".END" (the models close
// their own subcircuits; a simulator including the library reads on after it).
void WriteLibraryClose(int fileNumber);

}  // namespace lunor
