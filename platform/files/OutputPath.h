#pragma once
// The one way to name a file or folder the program writes, and so reads back, keeps or removes
// as its own: every component exactly as given, each folder too. A name is never looked up in
// another letter case here: a file or folder of another spelling (a person's "touchstone/" beside
// the run's "Touchstone/", a person's "linear.xlsx" beside "Linear.xlsx") is another file, and
// stays the person's. Files the program reads of its own supplied data (catalogue, help,
// documents) are found whatever their case through ResolvePath instead.
//
// Every writer takes only this type (Open For Output and Append, WriteAllText, WriteWholeFile,
// a workbook's SaveAs, MkDir, Name, RemoveExact, the replacement of a file), so that no writer
// can fold a name on the way.
#include <string>
#include <string_view>

namespace vb {

class OutputPath {
public:
  OutputPath() = default;
  // A path in program text (Windows-1252), "\" or "/" separated.
  explicit OutputPath(std::string_view path);

  // The path as given, "/" separated.
  const std::string& Text() const { return text_; }
  // The system's form of it (UTF-8), for the system's calls; nothing looked up.
  const std::string& System() const { return system_; }
  bool empty() const { return text_.empty(); }

  // The last name ("" for a folder given with its separator).
  std::string Name() const;
  // The folder holding it, with its separator ("" for a bare name).
  OutputPath Folder() const;
  // A file or folder of this folder.
  OutputPath Child(std::string_view name) const;

  bool operator==(const OutputPath& other) const { return text_ == other.text_; }

private:
  std::string text_;
  std::string system_;
};

}  // namespace vb
