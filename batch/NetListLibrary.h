#pragma once
// The NetList library files of the batch window: their names by style and dielectric group, the
// description line of their header, their closing lines, and the work file the part-list run
// gathers the models of one library in.
#include <string>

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

// The description line of a library's header for a style text (first matching pattern).
std::string StyleDescriptionLine(const std::string& styleText);

// The part types of a library as its header lists them: the entry's text before its first
// comma, trimmed and cut at a wildcard, in a column of 30 characters.
std::string PartTypeColumn(const std::string& entry);

// The lines that end a library: an empty line, "* Library Close" and ".END" (the models close
// their own subcircuits; a simulator including the library reads on after it).
void WriteLibraryClose(int fileNumber);

}  // namespace lunor
