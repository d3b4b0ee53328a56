#include "batch/RunConditions.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/BatchRun.h"
#include "core/SpiceMain_Varaibles.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

namespace {

const std::string kCrLf = "\r\n";

// The record keeps the files of this many latest writes; older ones are forgotten (their files
// have long been replaced, or are backups nobody reads).
constexpr std::size_t kFilesKept = 4000;

std::string RecordPath() { return CktsFolder() + kConditionsRecordName; }

// A text item of a record line: quoted, a quote inside it made an apostrophe.
std::string Quoted(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return "\"" + text + "\"";
}

std::string WhatSourceIs(const std::string& sourceList) {
  return sourceList == kPartListListName ? "the workbook" : "the data files";
}

}  // namespace

std::string RunCondition::Text() const {
  if (!known) return "an unrecorded temperature and bias";
  return CStr(temperature) + "\xB0" "C, " + CStr(bias) + " V";
}

namespace {

// The number a box's text begins with, as a run reads it; 0 where it is none a Single holds (a
// text being typed, "1e400"), which the box refuses when it is left.
Single TextNumber(const std::string& text) {
  double d = 0;
  try {
    d = Val(text);
  } catch (const Error&) {
    return 0;
  }
  return std::isfinite(d) && std::abs(d) <= 3.4e38 ? static_cast<Single>(d) : 0.0f;
}

}  // namespace

RunCondition ConditionOfTexts(const std::string& temperature, const std::string& bias) {
  RunCondition c;
  c.known = true;
  c.temperature = TextNumber(RunTemperatureText(temperature));
  c.bias = Trim(bias).empty() ? 0.0f : std::abs(TextNumber(bias));
  return c;
}

RunCondition ConditionOfRun(const RunValues& v) { return ConditionOfTexts(v.temperature, v.bias); }

std::string FileFingerprint(const std::string& path) {
  std::string bytes;
  try {
    if (!FileExists(path)) return "";
    bytes = ReadAllText(path);
  } catch (const Error&) {
    return "";
  }
  // FNV-1a over the bytes, with their count: a list's bytes are not a secret, only told apart.
  std::uint64_t h = 1469598103934665603ULL;
  for (const unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%016llx-%zu", static_cast<unsigned long long>(h), bytes.size());
  return text;
}

ConditionsRecord::ConditionsRecord() {
  std::string text;
  try {
    if (!FileExists(RecordPath())) return;
    text = ReadAllText(RecordPath());
  } catch (const Error&) {
    return;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> items = ListLineItems(line);
    if (items.size() < 5 || (items[0] != "file" && items[0] != "run")) continue;
    Line l{items[0], items[1], {}, items[4]};
    l.condition.temperature = static_cast<Single>(Val(items[2]));
    l.condition.bias = static_cast<Single>(Val(items[3]));
    l.condition.known = true;
    lines_.push_back(l);
  }
}

void ConditionsRecord::SetFile(const std::string& path, const RunCondition& c) {
  const std::string key = FileFingerprint(path);
  if (key.empty()) return;
  // The latest write of the same bytes is the one that counts: earlier lines of it go.
  for (std::size_t k = 0; k < lines_.size();) {
    if (lines_[k].kind == "file" && lines_[k].key == key) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
  if (c.known) lines_.push_back({"file", key, c, FileNameOf(path)});
  changed_ = true;
}

RunCondition ConditionsRecord::OfFile(const std::string& path) const {
  const std::string key = FileFingerprint(path);
  if (key.empty()) return {};
  for (auto l = lines_.rbegin(); l != lines_.rend(); ++l) {
    if (l->kind == "file" && l->key == key) return l->condition;
  }
  return {};
}

void ConditionsRecord::SetLastRun(const std::string& listName, const RunCondition& c) {
  for (Line& l : lines_) {
    if (l.kind == "run" && l.key == listName) {
      l.condition = c;
      changed_ = true;
      return;
    }
  }
  lines_.push_back({"run", listName, c, ""});
  changed_ = true;
}

RunCondition ConditionsRecord::LastRun(const std::string& listName) const {
  for (const Line& l : lines_) {
    if (l.kind == "run" && l.key == listName) return l.condition;
  }
  return {};
}

void ConditionsRecord::Save() {
  if (!changed_) return;
  std::size_t files = 0;
  for (const Line& l : lines_) files += l.kind == "file" ? 1 : 0;
  std::string text;
  for (const Line& l : lines_) {
    if (l.kind == "file" && files > kFilesKept) {
      --files;
      continue;
    }
    text += Quoted(l.kind) + "," + Quoted(l.key) + "," + Quoted(CStr(l.condition.temperature)) +
            "," + Quoted(CStr(l.condition.bias)) + "," + Quoted(l.name) + kCrLf;
  }
  try {
    if (FolderExists(CktsFolder())) WriteAllText(RecordPath(), text);
    changed_ = false;
  } catch (const Error&) {
    // The conditions stay unknown; whoever reads them later says so.
  }
}

RunCondition LibraryCondition(const std::string& path) {
  std::string text;
  try {
    text = ReadAllText(path);
  } catch (const Error&) {
    return {};
  }
  const std::string head = "* Temp@ ";
  const std::size_t at = text.find("\n" + head);
  if (at == std::string::npos) return {};
  const std::size_t end = text.find('\n', at + 1);
  const std::string line = text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  const std::size_t bias = line.find("Bias@ ");
  if (bias == std::string::npos) return {};
  RunCondition c;
  c.temperature = static_cast<Single>(Val(line.substr(head.size())));
  c.bias = static_cast<Single>(Val(line.substr(bias + 6)));
  c.known = true;
  return c;
}

std::string ListConditionQuestion(const std::string& listPath, const std::string& sourceList,
                                  const std::string& made) {
  const ConditionsRecord record;
  const RunCondition last = record.LastRun(sourceList);
  if (!last.known) return "";
  const RunCondition list = record.OfFile(listPath);
  if (list.SameAs(last)) return "";
  const std::string name = FileNameOf(listPath);
  std::string text;
  if (list.known) {
    text = name + " was made at " + list.Text() + ", while the last Touchstone run from " +
           WhatSourceIs(sourceList) + " was at " + last.Text() + "." + kCrLf + made +
           " will hold the list's values, at " + list.Text() + ".";
  } else {
    text = name + " does not say the temperature and bias it was made at (no Touchstone run " +
           "here made it as it is now); the last Touchstone run from " + WhatSourceIs(sourceList) +
           " was at " + last.Text() + "." + kCrLf + made + " will hold the list's values.";
  }
  return text + kCrLf + kCrLf + "OK makes them of this list. Cancel makes nothing: a Touchstone " +
         "run from " + WhatSourceIs(sourceList) + " at " + last.Text() + " with \"Create new " +
         sourceList + "\" ticked makes the list at that condition.";
}

}  // namespace lunor
