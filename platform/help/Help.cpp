/*
 * Parses a marked-up help text into topics and keeps the state of a viewer that shows them.
 * LoadHelpFile reads the bytes and ParseHelpFile turns them into a HelpFile; HelpViewer::Show
 * copies that file, and the page moves then pick from the copy. The viewer holds the page on
 * display apart from the list beside it, so opening a topic leaves the list alone. Topic, Index
 * and Entries return pointers into a HelpFile's own topics, which are good only while that file
 * lives unchanged.
 */
#include "platform/help/Help.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/files/FileError.h"
#include "platform/files/Paths.h"
#include "platform/host/Host.h"
#include "platform/vb/Types.h"

namespace vb {

namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// Splits "word rest" at the first blank or tab.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
  // Without this trim a leading blank would count as the gap and give an empty first word.
  s = Trim(s);
  const auto gap = s.find_first_of(" \t");
  if (gap == std::string_view::npos) return {s, {}};
  return {s.substr(0, gap), Trim(s.substr(gap))};
}

[[noreturn]] void BadLine(int lineNumber, std::string_view line) {
  Raise(err::InvalidCall,
        "Help file line " + std::to_string(lineNumber) + " is not valid: " + std::string(line));
}

// Adds one text line to a topic: a blank line ends the paragraph, "- " starts a new one.
void AddLine(HelpTopic& topic, std::string_view line, bool& paragraphOpen) {
  // For example, the lines "One", "two", "- three", "four" become the paragraphs "One two" and "-
  // three four": the marker stays in the text, and a list entry can be continued like other
  // paragraphs.
  line = Trim(line);
  if (line.empty()) {
    paragraphOpen = false;
  } else if (paragraphOpen && line.substr(0, 2) != "- ") {
    topic.paragraphs.back() += ' ';
    topic.paragraphs.back() += line;
  } else {
    topic.paragraphs.emplace_back(line);
    paragraphOpen = true;
  }
}

}  // namespace

std::string HelpTopic::Text() const {
  std::string text;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) text += '\n';
    text += paragraphs[i];
  }
  return text;
}

const HelpTopic* HelpFile::Topic(long contextId) const {
  const auto found = std::find_if(topics_.begin(), topics_.end(),
                                  [contextId](const HelpTopic& t) { return t.id == contextId; });
  return found == topics_.end() ? nullptr : &*found;
}

std::vector<const HelpTopic*> HelpFile::Index() const {
  std::vector<const HelpTopic*> index;
  for (const HelpTopic& topic : topics_) index.push_back(&topic);
  // Letter case folded without the process locale, which the window toolkit may change.
  const auto folded = [](const std::string& s) {
    std::string lower = s;
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
  };
  // Titles that differ only in the case of A to Z count as equal, and the stable sort leaves them
  // in file order. Other letters are compared by their byte values.
  std::stable_sort(index.begin(), index.end(), [&](const HelpTopic* a, const HelpTopic* b) {
    return folded(a->title) < folded(b->title);
  });
  return index;
}

HelpFile ParseHelpFile(std::string_view text) {
  HelpFile file;
  file.contents_.title = "Contents";
  std::set<long> ids;
  bool seenContents = false;
  HelpTopic* target = nullptr;  // null before the first "@" line: the editor's notes
  bool paragraphOpen = false;
  int lineNumber = 0;
  std::size_t pos = 0;
  // A line break at the very end of the text does not produce an extra empty line, because pos
  // then equals the size.
  while (pos < text.size()) {
    auto end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The "@" must be the first character; after a blank it is ordinary text.
    if (line.empty() || line.front() != '@') {
      if (target) AddLine(*target, line, paragraphOpen);
      continue;
    }
    paragraphOpen = false;
    const auto [directive, rest] = SplitWord(line);
    // A second "@contents" fails this test and ends up in the last branch, as a bad line.
    if (directive == "@contents" && !seenContents) {
      seenContents = true;
      if (!rest.empty()) file.contents_.title = rest;
      target = &file.contents_;
    } else if (directive == "@topic") {
      const auto [idText, title] = SplitWord(rest);
      long id = 0;
      const auto [ptr, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
      // The number must fill the whole word, so "2170x" is refused. The insert comes last, so an
      // id is recorded only once the rest of the line has passed, and it fails on an id already
      // used.
      if (idText.empty() || ec != std::errc() || ptr != idText.data() + idText.size() ||
          title.empty() || !ids.insert(id).second) {
        BadLine(lineNumber, line);
      }
      file.topics_.push_back(HelpTopic{id, std::string(title), {}});
      // Set anew after each push_back, which may move the topics and leave a pointer to an earlier
      // one dangling.
      target = &file.topics_.back();
    } else {
      BadLine(lineNumber, line);
    }
  }
  return file;
}

HelpFile LoadHelpFile(std::string_view path) {
  std::ifstream in(ResolvePath(path), std::ios::binary);
  if (!in) RaiseFileError(err::FileNotFound, path);
  const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ParseHelpFile(content);
}

void HelpViewer::Show(const HelpFile& file, int command, long data) {
  if (command == HELP_QUIT) {
    *this = HelpViewer();
    return;
  }
  if (command != HELP_CONTEXT && command != HELP_CONTENTS) return;
  open_ = true;
  file_ = file;
  // Needs file_ to be in place already. It also resets the list to the contents and clears the
  // notice, so the notice for an unknown topic has to be written after it.
  ShowContents();
  if (command == HELP_CONTEXT && !ShowTopic(data)) {
    notice_ = "The help topic " + std::to_string(data) +
              " was not found; the contents are shown instead.";
  }
}

void HelpViewer::ShowContents() {
  page_ = list_ = Page::Contents;
  current_ = file_.Contents();
  notice_.clear();
}

void HelpViewer::ShowIndex() {
  page_ = list_ = Page::Index;
  current_ = HelpTopic{0, "Index", {"Every topic by its title, in alphabetical order."}};
  notice_.clear();
}

bool HelpViewer::ShowTopic(long contextId) {
  // Looked up before anything is changed, so an unknown id leaves page, text and notice as they
  // were.
  const HelpTopic* topic = file_.Topic(contextId);
  if (!topic) return false;
  page_ = Page::Topic;
  current_ = *topic;
  notice_.clear();
  return true;
}

std::vector<const HelpTopic*> HelpViewer::Entries() const {
  if (list_ == Page::Index) return file_.Index();
  std::vector<const HelpTopic*> entries;
  for (const HelpTopic& topic : file_.Topics()) entries.push_back(&topic);
  return entries;
}

void HelpViewer::Show(std::string_view helpFilePath, int command, long data) {
  if (command != HELP_CONTEXT && command != HELP_CONTENTS) {
    Show(HelpFile(), command, data);  // closing needs no file; other commands do nothing
    return;
  }
  try {
    // Loading finishes before the viewer is touched. If it raises an error, the handler resets the
    // viewer, so a file shown earlier does not stay on display under the notice.
    Show(LoadHelpFile(helpFilePath), command, data);
  } catch (const Error& e) {
    *this = HelpViewer();
    open_ = true;
    notice_ = "The help file cannot be read (" + e.Description() + ").";
  }
}

std::string HelpViewer::Text() const {
  std::string text;
  if (!notice_.empty()) text += notice_ + "\n";
  if (!current_.title.empty()) text += current_.title + "\n";
  const std::string body = current_.Text();
  if (!body.empty()) text += body + "\n";
  // After a failed load the page is still the contents, but the list is empty, so the notice is
  // the only line.
  if (open_ && page_ != Page::Topic) {
    for (const HelpTopic* entry : Entries()) text += entry->title + "\n";
  }
  return text;
}

}  // namespace vb
