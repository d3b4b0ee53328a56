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
// The contents topic lists the titles of all topics after its own text, in file order.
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
  const HelpTopic& Contents() const { return contents_; }
  // Every topic but the contents, in file order.
  const std::vector<HelpTopic>& Topics() const { return topics_; }

private:
  friend HelpFile ParseHelpFile(std::string_view text);
  HelpTopic contents_;
  std::vector<HelpTopic> topics_;
};

// A malformed "@" line or a context id used twice raises error 5 naming the line.
HelpFile ParseHelpFile(std::string_view text);
// Reads the file, found whatever the letter case of its name; a missing file raises error 53.
HelpFile LoadHelpFile(std::string_view path);

// What the help viewer shows. The window face displays it; headless runs and tests read it.
class HelpViewer {
public:
  // The help commands: 1 shows the topic of context id `data` (an unknown id shows the contents
  // under a line saying so), 11 shows the contents, 2 closes the viewer. Others do nothing.
  void Show(const HelpFile& file, int command, long data);
  // The same for the file at this path. A file that cannot be read opens the viewer with a
  // line saying so and nothing else.
  void Show(std::string_view helpFilePath, int command, long data);

  bool IsOpen() const { return open_; }
  // The topic on display (an empty one while closed or when the file could not be read).
  const HelpTopic& Current() const { return current_; }
  // A line shown above the topic ("" when there is none).
  const std::string& Notice() const { return notice_; }
  // Everything on display as lines: the notice, the title, then the paragraphs.
  std::string Text() const;

private:
  bool open_ = false;
  HelpTopic current_;
  std::string notice_;
};

}  // namespace vb
