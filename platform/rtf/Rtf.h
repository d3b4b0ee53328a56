#pragma once
// A small reader for the rich-text documents the program ships (the disclaimer, the key list,
// the explanations): groups, the character and paragraph formatting a viewer needs, and the
// escapes for special characters. Text stays single-byte Windows-1252, as everywhere else.
#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum class RtfAlign { Left, Center, Right, Justify };

// A stretch of text in one format. "\t" is a tab, "\n" a line break inside the paragraph.
struct RtfRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int sizeHalfPoints = 24;  // 12 pt when the document sets no size
  bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
  std::vector<RtfRun> runs;
  RtfAlign align = RtfAlign::Left;
  std::string Text() const;  // the runs' text joined
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;
  std::string text;  // the paragraphs' text, one "\n" between two paragraphs
};

// Reads a document. Unknown control words are ignored; groups of destinations that hold no
// visible text (font and colour tables, style sheet, document information, "\*" groups,
// pictures, headers and footers) are skipped. Never fails: damaged input gives what was read.
RtfDocument ParseRtf(std::string_view rtf);

// Reads a file, found whatever the letter case of its name; a missing file raises error 53.
RtfDocument LoadRtfFile(std::string_view path);

}  // namespace vb
