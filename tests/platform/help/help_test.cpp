/*
 * Checks the help text parser and the viewer built on it. ParseHelpFile turns marked-up text into
 * a HelpFile with topics found by id and a contents page, and LoadHelpFile does the same from a
 * path. HelpViewer takes a parsed file or a path together with a command, and keeps the page
 * shown, the list beside it and a notice between calls. Trouble is reported in two ways: the
 * parser and the loader raise vb::Error, whereas the viewer opens with a notice. Several tests
 * share one small sample; two read the shipped help text.
 */
#include "platform/help/Help.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/Host.h"
#include "platform/vb/Types.h"

namespace {

// Covers the format in one text: a preamble before the first @ line that is dropped, wrapped
// lines, a blank line between paragraphs, list entries, and both "\r\n" and "\n" line ends.
const std::string kSample =
    "Notes for the editor, not shown.\r\n"
    "@contents Sample Contents\r\n"
    "Pick a topic.\r\n"
    "@topic 10 Choose Type\r\n"
    "First line of a paragraph\r\n"
    "   continues here.\r\n"
    "\r\n"
    "Second paragraph.\r\n"
    "- first entry\r\n"
    "- second entry\r\n"
    "  goes on\r\n"
    "@topic 0 Parameter Editor\n"
    "Edit the values.\n";

vb::HelpFile Sample() { return vb::ParseHelpFile(kSample); }

TEST(HelpFile, ReadsTopicsParagraphsAndContents) {
  const auto file = Sample();
  const vb::HelpTopic* choose = file.Topic(10);
  ASSERT_NE(choose, nullptr);
  EXPECT_EQ(choose->title, "Choose Type");
  // Wrapped lines are joined by one space with their indent removed. A blank line ends a
  // paragraph, and a line starting with "- " begins a new one even without a blank line before it.
  const std::vector<std::string> paragraphs = {"First line of a paragraph continues here.",
                                               "Second paragraph.", "- first entry",
                                               "- second entry goes on"};
  EXPECT_EQ(choose->paragraphs, paragraphs);
  // 0 is a valid id, so a missing topic is told by a null pointer and not by its number.
  ASSERT_NE(file.Topic(0), nullptr);
  EXPECT_EQ(file.Topic(0)->Text(), "Edit the values.");
  EXPECT_EQ(file.Topic(30), nullptr);

  EXPECT_EQ(file.Contents().title, "Sample Contents");
  EXPECT_EQ(file.Contents().Text(), "Pick a topic.");
  // The contents page is kept apart and does not count as a topic.
  EXPECT_EQ(file.Topics().size(), 2u);
}

TEST(HelpFile, ContentsWithoutAContentsLineListTheTopics) {
  const auto file = vb::ParseHelpFile("@topic 5 Five\ntext\n");
  EXPECT_EQ(file.Contents().title, "Contents");
  EXPECT_EQ(file.Contents().Text(), "");
  vb::HelpViewer viewer;
  viewer.Show(file, vb::HELP_CONTENTS, 0);
  // The viewer adds the topic titles below the contents text. As that text is empty here, no blank
  // line stands between the title and the list.
  EXPECT_EQ(viewer.Text(), "Contents\nFive\n");
}

// The index: every topic once, by title, whatever the letter case; the order of the file
// where two titles are the same.
TEST(HelpFile, IndexListsTheTopicsAlphabetically) {
  const auto file = vb::ParseHelpFile(
      "@contents C\n@topic 3 beta\n@topic 1 Gamma\n@topic 7 alpha\n@topic 2 Beta\n"
      "@topic 9 Alpha Two\n");
  std::vector<long> ids;
  for (const vb::HelpTopic* topic : file.Index()) ids.push_back(topic->id);
  // Ignoring case the order is alpha (7), Alpha Two (9), beta (3), Beta (2), Gamma (1). Topic 3
  // stays before 2 because it comes first in the file; a sort that is unstable or breaks ties by
  // id would fail here.
  EXPECT_EQ(ids, (std::vector<long>{7, 9, 3, 2, 1}));
  // Building the index must leave the topics themselves in file order.
  std::vector<long> inFile;
  for (const vb::HelpTopic& topic : file.Topics()) inFile.push_back(topic.id);
  EXPECT_EQ(inFile, (std::vector<long>{3, 1, 7, 2, 9}));
}

TEST(HelpFile, MalformedLinesRaiseInvalidCall) {
  // In turn: an id that is no number, a missing title, letters stuck to the id, an id used twice,
  // an unknown keyword, a second contents line, and an unknown @ word within a topic's text, which
  // is an error and not taken as text.
  const char* const bad[] = {
      "@topic abc Title\n",          "@topic 12\n",
      "@topic 12x Title\n",          "@topic 12 A\n@topic 12 B\n",
      "@topics 12 A\n",              "@contents\n@contents\n",
      "@topic 1 A\ntext\n@note x\n",
  };
  for (const char* text : bad) {
    try {
      vb::ParseHelpFile(text);
      // Does not end the test, so the remaining texts are still tried.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), vb::err::InvalidCall) << text;
    }
  }
}

TEST(HelpFile, MissingFileRaisesFileNotFound) {
  try {
    vb::LoadHelpFile("/nonexistent_lunor_folder/Lunor_Sp.HLP");
    FAIL() << "no error raised";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), vb::err::FileNotFound);
  }
}

// Every help context id the program's windows, menus and plots use.
TEST(HelpFile, ShippedFileHasATopicForEveryContextId) {
  // The second field only names the place in a failure message.
  struct Use {
    long id;
    const char* where;
  };
  // A context id newly used by a window or menu needs a row here, or this test will not notice
  // that its topic is missing.
  const Use uses[] = {
      {0, "parameter editor"},          {10, "choose type"},
      {30, "ceramic selection"},        {40, "model window; film window from the graph"},
      {1530, "tantalum selection"},     {2030, "Z/ESR plot"},
      {2040, "Cap/Ind plot"},           {2050, "RMS current plot"},
      {2070, "graph help item"},        {2080, "File menu"},
      {2090, "Print Plot menu"},        {2095, "Printer Setup"},
      {2100, "Temp Adj. menu"},         {2110, "Change Plot menu"},
      {2112, "Frequency Range item"},   {2114, "grid dialog"},
      {2116, "ripple plot item"},       {2118, "Vcc item"},
      {2120, "MonitorXY menu"},         {2125, "Model Display item"},
      {2130, "Bias Change menu"},       {2140, "Add RL menu"},
      {2150, "Temp and Bias notes"},    {2160, "ESL Explanation item"},
      {2170, "graph window, About menu"}, {3000, "defaults form"},
      {4000, "export window"},          {9200, "information window"},
      {9220, "frequency range dialog"}, {9230, "save dialog"},
      {9300, "ESL help"},               {10000, "About box"},
      {10010, "SPICE help"},            {10030, "dV/dt plot"},
      {10040, "Cap/dt plot"},           {10100, "multiple-plot dialog"},
      {10130, "S-parameter plots"},     {10220, "temperature rise plots"},
      {10230, "film selection"},
  };
  const auto file = vb::LoadHelpFile(std::string(LUNOR_SOURCE_DIR) + "/data/help/Lunor_Sp.txt");
  for (const auto& use : uses) {
    const vb::HelpTopic* topic = file.Topic(use.id);
    // Must stop the test on a missing topic, since the next line reads through the pointer.
    ASSERT_NE(topic, nullptr) << use.id << " " << use.where;
    // More than 80 characters are asked for, so a topic with only a title or a few words fails.
    EXPECT_GT(topic->Text().size(), 80u) << use.id << " " << use.where;
  }
}

TEST(HelpViewer, TopicContentsAndQuit) {
  const auto file = Sample();
  vb::HelpViewer viewer;
  EXPECT_FALSE(viewer.IsOpen());

  viewer.Show(file, vb::HELP_CONTEXT, 10);
  EXPECT_TRUE(viewer.IsOpen());
  EXPECT_EQ(viewer.Current().id, 10);
  EXPECT_EQ(viewer.Current().title, "Choose Type");
  EXPECT_EQ(viewer.Notice(), "");

  viewer.Show(file, vb::HELP_CONTENTS, 0);
  EXPECT_EQ(viewer.Current().title, "Sample Contents");
  // The contents page reads as its title, its own text, then the title of each topic on a line of
  // its own.
  EXPECT_EQ(viewer.Text(), "Sample Contents\nPick a topic.\nChoose Type\nParameter Editor\n");

  viewer.Show(file, vb::HELP_CONTEXT, 0);  // id 0 is a topic like any other
  EXPECT_EQ(viewer.Current().title, "Parameter Editor");

  viewer.Show(file, 99, 10);  // not a help command: nothing changes
  EXPECT_EQ(viewer.Current().title, "Parameter Editor");

  viewer.Show(file, vb::HELP_QUIT, 0);
  EXPECT_FALSE(viewer.IsOpen());
  EXPECT_EQ(viewer.Text(), "");
}

// A person's moves: from the contents to a topic and back, to the index and to a topic of it;
// the list stays as it was while a topic of it is read.
TEST(HelpViewer, MovesBetweenContentsIndexAndTopics) {
  const auto file = Sample();
  vb::HelpViewer viewer;
  using Page = vb::HelpViewer::Page;
  viewer.Show(file, vb::HELP_CONTEXT, 0);
  EXPECT_EQ(viewer.Shown(), Page::Topic);
  // Shown is the page being read and Listed the list kept beside it; a topic opened by its id has
  // the contents beside it.
  EXPECT_EQ(viewer.Listed(), Page::Contents);
  ASSERT_EQ(viewer.Entries().size(), 2u);
  EXPECT_EQ(viewer.Entries()[0]->title, "Choose Type");

  viewer.ShowContents();
  EXPECT_EQ(viewer.Shown(), Page::Contents);
  EXPECT_EQ(viewer.Current().title, "Sample Contents");

  viewer.ShowIndex();
  EXPECT_EQ(viewer.Shown(), Page::Index);
  EXPECT_EQ(viewer.Listed(), Page::Index);
  EXPECT_EQ(viewer.Text(), "Index\nEvery topic by its title, in alphabetical order.\n"
                           "Choose Type\nParameter Editor\n");
  // ShowTopic works on the file the viewer already holds and leaves the list alone, so the index
  // stays beside the topic.
  EXPECT_TRUE(viewer.ShowTopic(0));
  EXPECT_EQ(viewer.Current().title, "Parameter Editor");
  EXPECT_EQ(viewer.Listed(), Page::Index);
  EXPECT_EQ(viewer.Text(), "Parameter Editor\nEdit the values.\n");

  // An unknown id here returns false and keeps the page, unlike Show, which falls back to the
  // contents with a notice.
  EXPECT_FALSE(viewer.ShowTopic(4321));  // nothing changes
  EXPECT_EQ(viewer.Current().title, "Parameter Editor");

  viewer.Show(file, vb::HELP_CONTEXT, 10);  // the program asks: beside the contents again
  EXPECT_EQ(viewer.Listed(), Page::Contents);
  EXPECT_EQ(viewer.Current().title, "Choose Type");
}

TEST(HelpViewer, UnknownIdShowsTheContentsWithANotice) {
  const auto file = Sample();
  vb::HelpViewer viewer;
  viewer.Show(file, vb::HELP_CONTEXT, 4321);
  EXPECT_TRUE(viewer.IsOpen());
  EXPECT_EQ(viewer.Current().title, "Sample Contents");
  EXPECT_NE(viewer.Notice().find("4321"), std::string::npos);
  EXPECT_NE(viewer.Notice().find("not found"), std::string::npos);
  // rfind from position 0 can only match at the very start, so this checks that the notice is the
  // first line and the contents title the second.
  EXPECT_EQ(viewer.Text().rfind(viewer.Notice() + "\nSample Contents\n", 0), 0u);

  viewer.Show(file, vb::HELP_CONTEXT, 10);  // a found topic clears the notice
  EXPECT_EQ(viewer.Notice(), "");
}

TEST(HelpViewer, FileThatCannotBeReadOpensWithANotice) {
  vb::HelpViewer viewer;
  viewer.Show(std::string("/nonexistent_lunor_folder/Lunor_Sp.HLP"), vb::HELP_CONTEXT, 10);
  EXPECT_TRUE(viewer.IsOpen());
  // Current can still be called when no file was read, and gives an empty title.
  EXPECT_EQ(viewer.Current().title, "");
  EXPECT_NE(viewer.Notice().find("Lunor_Sp.HLP"), std::string::npos);
  // Quitting closes the viewer although the file at the path cannot be read.
  viewer.Show(std::string("/nonexistent_lunor_folder/Lunor_Sp.HLP"), vb::HELP_QUIT, 0);
  EXPECT_FALSE(viewer.IsOpen());
}

TEST(HelpViewer, ReadsTheFileAtAPath) {
  const std::string path = std::string(LUNOR_SOURCE_DIR) + "/data/help/Lunor_Sp.txt";
  vb::HelpViewer viewer;
  viewer.Show(path, vb::HELP_CONTEXT, 2170);
  EXPECT_EQ(viewer.Current().id, 2170);
  viewer.Show(path, vb::HELP_CONTENTS, 0);
  // Compared with a separate load of the same file, so rewording the title in the help text does
  // not break the test.
  EXPECT_EQ(viewer.Current().title, vb::LoadHelpFile(path).Contents().title);
}

}  // namespace
