/*
 * Checks how RTF markup is read into paragraphs, formatted runs and plain text. ParseRtf is given
 * short documents whose runs, alignments and joined text are compared with values written out by
 * hand, and LoadRtfFile is tried on a missing file and on the documents in the data folder. Text
 * is kept in single Windows-1252 bytes, so expected strings spell characters beyond ASCII as hex
 * escapes. In the joined text a line feed stands between paragraphs, with none after the last.
 */
#include "platform/rtf/Rtf.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/vb/Types.h"

namespace {

using vb::RtfAlign;
using vb::RtfRun;

// Builds an expected run. The defaults equal the formatting after \plain, so a test names only
// what differs; the size is in half points as in \fs, which makes 24 a 12 point font.
RtfRun Fmt(const std::string& text, bool bold = false, bool italic = false,
           bool underline = false, int size = 24) {
  return RtfRun{text, bold, italic, underline, size};
}

TEST(Rtf, ReadsParagraphsRunsAndAlignment) {
  const auto doc = vb::ParseRtf(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Sans;}}\r\n"
      "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}\r\n"
      "{\\info{\\title Secret}}{\\*\\generator Tool;}\r\n"
      "\\pard\\qc\\b\\fs28 Title\\b0\\par\r\n"
      "\\pard\\plain Plain \\b bold\\b0  and \\i italic\\i0  and \\ul under\\ul0 .\\par\r\n"
      "\\qr 25\\'b0C\\tab x\\line y\\par\r\n"
      "}");
  // The last \par closes the third paragraph, and the line end and brace after it open no fourth.
  // The font, colour, style and info groups add no text.
  ASSERT_EQ(doc.paragraphs.size(), 3u);
  EXPECT_EQ(doc.paragraphs[0].align, RtfAlign::Center);
  EXPECT_EQ(doc.paragraphs[0].runs, std::vector<RtfRun>{Fmt("Title", true, false, false, 28)});
  EXPECT_EQ(doc.paragraphs[1].align, RtfAlign::Left);
  // A single blank after a control word belongs to that word. In "\b0  and" the first blank ends
  // \b0 and the second starts the run " and ".
  const std::vector<RtfRun> second = {Fmt("Plain "), Fmt("bold", true), Fmt(" and "),
                                      Fmt("italic", false, true), Fmt(" and "),
                                      Fmt("under", false, false, true), Fmt(".")};
  EXPECT_EQ(doc.paragraphs[1].runs, second);
  EXPECT_EQ(doc.paragraphs[2].align, RtfAlign::Right);
  // The degree sign stays the single Windows-1252 byte; tab and line break are kept in the run.
  EXPECT_EQ(doc.paragraphs[2].runs, std::vector<RtfRun>{Fmt("25\xB0" "C\tx\ny")});
  EXPECT_EQ(doc.text, "Title\nPlain bold and italic and under.\n25\xB0" "C\tx\ny");
}

TEST(Rtf, TextOfEscapesAndSkippedGroups) {
  struct Case {
    const char* rtf;
    const char* text;
  };
  // Each row exercises one rule of the reader. The parameter -3913 means 65536 - 3913 = 61623,
  // which the code page lacks, so the "?" is used. Raw line ends are dropped, but one after a
  // backslash breaks the text. Unknown control words vanish with their number and blank, so
  // "\foo12 x\bar y" leaves "xy".
  const Case cases[] = {
      {"{\\rtf1 a\\\\b\\{c\\}}", "a\\b{c}"},
      {"{\\rtf1 caf\\'e9 \\'B5F}", "caf\xE9 \xB5" "F"},
      {"{\\rtf1 \\u8364?5}", "\x80" "5"},          // in the code page: the fallback is dropped
      {"{\\rtf1 \\u937?}", "?"},                     // not in it: the fallback stands in
      {"{\\rtf1 \\u-3913?x}", "?x"},                 // negative parameters are 16-bit values
      {"{\\rtf1\\uc2 \\u8364XYz}", "\x80z"},         // "\uc2": two fallback characters
      {"{\\rtf1 \\u176\\'b0 C}", "\xB0 C"},           // a "\'hh" fallback counts as one
      {"{\\rtf1 a\\~b\\-c\\_d}", "a\xA0" "bc-d"},
      {"{\\rtf1 \\lquote x\\rquote  \\emdash  \\bullet}", "\x91x\x92 \x97 \x95"},
      {"{\\rtf1 \\foo12 x\\bar y}", "xy"},
      {"{\\rtf1 {\\*\\unknown hidden {nested}}shown}", "shown"},
      {"{\\rtf1 {\\pict 0a0b0c}{\\header page}{\\footer end}body}", "body"},
      {"{\\rtf1 a\r\nb\nc}", "abc"},
      {"{\\rtf1 a\\par\\par b\\par}", "a\n\nb"},
      {"{\\rtf1 a\\\nb}", "a\nb"},
      {"{\\rtf1 a}}b{", "a\nb"},                   // text after the end is read on
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::ParseRtf(c.rtf).text, c.text) << c.rtf;
  }
}

TEST(Rtf, GroupsRestoreFormattingAndPlainResetsIt) {
  const auto doc = vb::ParseRtf("{\\rtf1 {\\b\\i\\fs16 a}b\\ul\\fs30 c\\plain d\\par}");
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  const std::vector<RtfRun> runs = {Fmt("a", true, true, false, 16), Fmt("b"),
                                    Fmt("c", false, false, true, 30), Fmt("d")};
  EXPECT_EQ(doc.paragraphs[0].runs, runs);
}

TEST(Rtf, ParagraphTakesTheAlignmentInForceAtItsEnd) {
  const auto doc = vb::ParseRtf("{\\rtf1\\qc a\\par\\pard b\\par\\qj c\\par {\\qr d\\par}e}");
  // \pard puts the alignment back to left. "d" ends inside its group and is right aligned; the
  // brace then restores \qj, which "e" takes although no \par closes it.
  const std::vector<RtfAlign> expected = {RtfAlign::Center, RtfAlign::Left, RtfAlign::Justify,
                                          RtfAlign::Right, RtfAlign::Justify};
  ASSERT_EQ(doc.paragraphs.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(doc.paragraphs[i].align, expected[i]) << i;
  }
  EXPECT_EQ(doc.text, "a\nb\nc\nd\ne");
}

TEST(Rtf, MissingFileRaisesFileNotFound) {
  try {
    vb::LoadRtfFile("/nonexistent_lunor_folder/Rtf/Msg.rtf");
    FAIL() << "no error raised";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::FileNotFound);
  }
}

// The documents the program opens, by the names its windows use.
TEST(Rtf, EveryShippedDocumentReadsAsText) {
  const std::string folder = std::string(LUNOR_SOURCE_DIR) + "/data/Rtf/";
  // Some names differ only in case, and each spelling has to open as it stands.
  const char* const opened[] = {"Msg.rtf",      "Revision.RTF", "KeyCodes.RTF",
                                "KeyCodes.rtf", "PrntScrn.RTF", "ESL_Exp.rtf",
                                "Spice.rtf"};
  for (const char* name : opened) {
    const auto doc = vb::LoadRtfFile(folder + name);
    EXPECT_GT(doc.paragraphs.size(), 3u) << name;
    // Anything left of the markup means a mistyped control word or an unbalanced group.
    EXPECT_EQ(doc.text.find_first_of("\\{}"), std::string::npos) << name;
  }
  // Also covers documents missing from the list above. Whatever lies in the folder is loaded and
  // must yield some text.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_FALSE(vb::LoadRtfFile(entry.path().string()).text.empty()) << entry.path();
  }
}

}  // namespace
