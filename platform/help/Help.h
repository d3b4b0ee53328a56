#pragma once
// The program's help file and a help viewer that needs no window.
//
// The help file ("Lunor_Sp.HLP" in the program folder) is Windows-1252 text:
//
//   Lines before the first "@" line are notes for whoever edits the file; they are not shown.
//   @contents Title             starts the contents topic (the title may be left out)
//   @topic 2170 Title           starts the topic with context id 2170
//   Text lines follow their "@" line. A blank line ends a paragraph; a line starting with "- "
//   starts a paragraph of its own (a list entry); other lines continue the paragraph, joined
//   with one blank. Lines end with LF or CR LF.
//
// The contents list every topic by its title, in file order; the index lists them by title in
// alphabetical order.
#include <string>
#include <string_view>
#include <vector>

namespace vb {

struct HelpTopic {
  long id = 0;
  std::string title;
  std::vector<std::string> paragraphs;
  std::string Text() const;  // the paragraphs, one "\n" between two
};

class HelpFile {
public:
  // The topic with this context id; nullptr when the file has none.
  const HelpTopic* Topic(long contextId) const;
  // The contents topic: its own title and text (the entries are Topics()).
  const HelpTopic& Contents() const { return contents_; }
  // Every topic but the contents, in file order: the entries of the contents.
  const std::vector<HelpTopic>& Topics() const { return topics_; }
  // Every topic but the contents by title, in alphabetical order whatever the letter case:
  // the entries of the index.
  std::vector<const HelpTopic*> Index() const;

private:
  friend HelpFile ParseHelpFile(std::string_view text);
  HelpTopic contents_;
  std::vector<HelpTopic> topics_;
};

// A malformed "@" line or a context id used twice raises error 5 naming the line.
HelpFile ParseHelpFile(std::string_view text);
// Reads the file, found whatever the letter case of its name; a missing file raises error 53.
HelpFile LoadHelpFile(std::string_view path);

// What the help viewer shows: a list of entries (the contents or the index) beside a page,
// which is the contents' own text, the index's heading or a topic. The window face displays it
// and lets a person move about in it; headless runs and tests read it.
class HelpViewer {
public:
  enum class Page { Contents, Index, Topic };

  // The help commands: 1 shows the topic of context id `data` beside the contents (an unknown
  // id shows the contents under a line saying so), 11 shows the contents, 2 closes the viewer.
  // Others do nothing.
  void Show(const HelpFile& file, int command, long data);
  // The same for the file at this path. A file that cannot be read opens the viewer with a
  // line saying so and nothing else.
  void Show(std::string_view helpFilePath, int command, long data);

  // A person's moves within the file on display: the contents, the index, or one topic of
  // either (the list stays as it is). An id the file does not hold changes nothing.
  void ShowContents();
  void ShowIndex();
  bool ShowTopic(long contextId);

  bool IsOpen() const { return open_; }
  Page Shown() const { return page_; }
  // Which list the entries are: Page::Contents or Page::Index.
  Page Listed() const { return list_; }
  // The entries of the list: every topic, in file order or in alphabetical order.
  std::vector<const HelpTopic*> Entries() const;
  // The page on display: the contents topic, the index's heading or a topic (an empty one
  // while closed or when the file could not be read).
  const HelpTopic& Current() const { return current_; }
  // A line shown above the page ("" when there is none).
  const std::string& Notice() const { return notice_; }
  // Everything on display as lines: the notice, the title, the paragraphs, then on the
  // contents and the index the titles of the entries.
  std::string Text() const;

private:
  bool open_ = false;
  HelpFile file_;
  Page page_ = Page::Contents;
  Page list_ = Page::Contents;
  HelpTopic current_;
  std::string notice_;
};

}  // namespace vb
