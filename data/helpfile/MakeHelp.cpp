// lunor_make_help SOURCE OUTPUT: writes the program's help file from its source. The source is
// UTF-8 text, to be edited as any other text of the project; the help file holds the same text
// in Windows-1252, as the program reads every text. A character Windows-1252 has no place for,
// a byte that is not UTF-8, or a line the help file's format does not take stops the build,
// naming the line.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/help/Help.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Types.h"

namespace {

// The first line of `utf8` whose characters do not all come through Windows-1252 unchanged, or
// 0 when every line does.
int LineOutsideCodePage(const std::string& utf8) {
  std::istringstream lines(utf8);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (vb::ToUtf8(vb::FromUtf8(line)) != line) return number;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: lunor_make_help SOURCE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "lunor_make_help: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (const int line = LineOutsideCodePage(source); line != 0) {
    std::cerr << argv[1] << ":" << line
              << ": not UTF-8, or a character the help file (Windows-1252) cannot hold\n";
    return 1;
  }
  const std::string text = vb::FromUtf8(source);
  try {
    vb::ParseHelpFile(text);
  } catch (const vb::Error& e) {
    std::cerr << argv[1] << ": " << e.Description() << "\n";
    return 1;
  }
  try {
    vb::WriteAllText(vb::OutputPath(vb::ProgramText(argv[2])), text);  // whole, or the old file stays
  } catch (const vb::Error& e) {
    std::cerr << "lunor_make_help: " << e.Description() << "\n";
    return 1;
  }
  return 0;
}
