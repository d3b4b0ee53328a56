// The help file the build writes from its UTF-8 source: the program reads it in Windows-1252,
// every topic as the source has it; a source the help file cannot hold stops the build, naming
// the line, and leaves the help file written before as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/help/Help.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

lunor::testing::ToolResult MakeHelp(const std::string& source, const std::string& output) {
  return lunor::testing::RunTool({LUNOR_MAKE_HELP, source, output});
}

// Whether `bytes` is UTF-8 as the standard writes it (no overlong forms, no surrogates, nothing
// above U+10FFFF), read here byte by byte.
bool IsUtf8(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// UTF-8 text of the Latin-1 characters (which Windows-1252 places where Latin-1 does) as one
// byte each; a character beyond them would need this reader widened.
std::string Latin1Bytes(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += utf8[i];
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
      const auto c = static_cast<unsigned char>(utf8[++i]);
      const unsigned cp = ((b & 0x1F) << 6) | (c & 0x3F);
      EXPECT_GE(cp, 0xA0u) << "a control character at byte " << i;
      out += static_cast<char>(cp);
    } else {
      ADD_FAILURE() << "a character beyond Latin-1 at byte " << i << ": read it here too";
      return out;
    }
  }
  return out;
}

const std::string kSource = std::string(LUNOR_SOURCE_DIR) + "/data/help/Lunor_Sp.txt";
const std::string kBuilt = std::string(LUNOR_PROGRAM_DIR) + "/Lunor_Sp.HLP";

// The source is UTF-8, its degree signs too; the built file has them as the one byte the
// program shows as "°", and no UTF-8 sequence at all.
TEST(HelpFile, TheSourceIsUtf8AndTheBuiltFileWindows1252) {
  const std::string source = Bytes(kSource);
  ASSERT_FALSE(source.empty());
  EXPECT_TRUE(IsUtf8(source));
  EXPECT_NE(source.find("\xC2\xB0" "C"), std::string::npos);

  const std::string built = Bytes(kBuilt);
  ASSERT_FALSE(built.empty());
  EXPECT_NE(built.find("\xB0" "C"), std::string::npos);
  EXPECT_EQ(built.find('\xC2'), std::string::npos);
  EXPECT_EQ(built.find('\xC3'), std::string::npos);
  EXPECT_FALSE(IsUtf8(built));
}

// Every topic of the built file has the source's title and text: the same paragraphs, each
// character the same once the code pages are read (the source's "°C" is the file's "\xB0" "C").
TEST(HelpFile, TheBuiltFileHoldsEveryTopicOfTheSource) {
  const vb::HelpFile built = vb::LoadHelpFile(kBuilt);
  const std::string source = Bytes(kSource);
  ASSERT_TRUE(IsUtf8(source));
  const vb::HelpFile expected = vb::ParseHelpFile(Latin1Bytes(source));
  EXPECT_EQ(built.Contents().title, "LUNOR Spice Help - Contents");
  EXPECT_EQ(built.Contents().Text(), expected.Contents().Text());
  EXPECT_GT(built.Contents().Text().size(), 200u);
  ASSERT_EQ(built.Topics().size(), expected.Topics().size());
  for (std::size_t i = 0; i < built.Topics().size(); ++i) {
    EXPECT_EQ(built.Topics()[i].id, expected.Topics()[i].id);
    EXPECT_EQ(built.Topics()[i].title, expected.Topics()[i].title);
    EXPECT_EQ(built.Topics()[i].Text(), expected.Topics()[i].Text()) << built.Topics()[i].title;
  }
}

// Sources the help file cannot hold, each stopping the build with the line at fault; the help
// file written before stays whole.
TEST(HelpFile, ASourceTheFileCannotHoldStopsTheBuildNamingTheLine) {
  const testsupport::TempFolder folder("lunor_help");
  const std::string good = "notes\n@contents Help\nText at 25\xC2\xB0" "C.\n@topic 10 Choose\nOne.\n";
  const std::string output = folder / "Lunor_Sp.HLP";
  ASSERT_EQ(MakeHelp(folder.Make("good.txt", good), output).exitCode, 0);
  const std::string before = Bytes(output);
  EXPECT_EQ(before, "notes\n@contents Help\nText at 25\xB0" "C.\n@topic 10 Choose\nOne.\n");

  struct Case {
    const char* what;
    std::string source;
    std::string names;
  };
  const std::vector<Case> cases = {
      {"an arrow, which Windows-1252 has no place for",
       "@contents Help\nLine one.\nNext \xE2\x86\x92 topic.\n", ":3:"},
      {"a degree sign written in Windows-1252", "@contents Help\nAt 25\xB0" "C.\n", ":2:"},
      {"a sequence cut short", "@contents Help\nOne.\nTwo.\nThree \xC2", ":4:"},
      {"an overlong sequence", "@contents Help\n\xC0\xAF\n", ":2:"},
      {"a topic line without a title", "@contents Help\nOne.\n@topic 20\n", "line 3"},
      {"a topic line without a number", "@contents Help\n@topic Choose\n", "line 2"},
      {"a context id used twice", "@topic 10 A\nOne.\n@topic 10 B\nTwo.\n", "line 3"},
      {"a line of no known kind", "@contents Help\n@topics 10 A\n", "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = folder.Make("bad.txt", c.source);
    const lunor::testing::ToolResult made = MakeHelp(source, output);
    EXPECT_EQ(made.exitCode, 1) << made.output;
    EXPECT_NE(made.output.find(c.names), std::string::npos) << made.output;
    EXPECT_EQ(Bytes(output), before);
  }
}

}  // namespace
