/*
 * Keeps named values in a sectioned text file, with no copy held between calls. Reading loads and
 * parses the file afresh; saving and deleting load it, change the list in memory and write all of
 * it back. Because the list keeps the order of the file, untouched sections and keys stay in their
 * places.
 */
#include "platform/settings/Settings.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/files/FileError.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"
#include "platform/vb/App.h"
#include "platform/vb/Strings.h"

namespace vb {
namespace {

// Names keep the spelling they were read or first saved with. Should a name occur twice, the
// searches below find the first.
struct Section {
  std::string name;
  std::vector<std::pair<std::string, std::string>> values;
};
using Store = std::vector<Section>;

// Folds the letters A to Z only; other bytes, accented letters among them, must match exactly.
bool SameName(std::string_view a, std::string_view b) {
  auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return fold(x) == fold(y);
         });
}

// A missing file gives an empty store. Lines that are neither a section nor "key=value", and keys
// before the first section, are not taken in, so the next save leaves them out.
Store Load(const std::string& path) {
  Store store;
  if (!FileExists(path)) return store;
  std::string text = ReadAllText(path);
  std::size_t pos = 0;
  while (pos < text.size()) {
    // A last line without a line end runs to the end of the text, and pos then passes it and stops
    // the loop.
    std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      store.push_back({line.substr(1, line.size() - 2), {}});
    } else if (std::size_t eq = line.find('='); eq != std::string::npos && !store.empty()) {
      // The first "=" divides the line, so "k=a=b" is key "k" with value "a=b"; that is why a key
      // may not hold "=" but a value may.
      store.back().values.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
  }
  return store;
}

void SaveWhole(const std::string& path, const Store& store) {
  std::string text;
  for (const Section& s : store) {
    text += "[" + s.name + "]\r\n";
    for (const auto& [key, value] : s.values) text += key + "=" + value + "\r\n";
  }
  WriteAllText(OutputPath(path), text);  // whole or not at all
}

// The pointer leads into the vector: adding or erasing a section makes it invalid.
Section* FindSection(Store& store, std::string_view name) {
  auto it = std::find_if(store.begin(), store.end(),
                         [&](const Section& s) { return SameName(s.name, name); });
  return it == store.end() ? nullptr : &*it;
}

auto FindKey(Section& section, std::string_view key) {
  return std::find_if(section.values.begin(), section.values.end(),
                      [&](const auto& kv) { return SameName(kv.first, key); });
}

// Line breaks are refused in any text, as they would split one entry into two lines; forbidden
// names further characters for the part being checked.
void CheckText(std::string_view text, std::string_view forbidden) {
  if (text.find_first_of("\r\n") != std::string_view::npos ||
      text.find_first_of(forbidden) != std::string_view::npos) {
    Raise(err::InvalidCall, ErrorText(err::InvalidCall) + ": setting " + std::string(text));
  }
}

}  // namespace

std::string SettingsFilePath() {
  if (const char* env = std::getenv("LUNOR_SETTINGS_FILE"); env && *env) return FromUtf8(env);
  return App::Path() + "LUNOR_Spice.ini";
}

std::string GetSetting(std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
  Store store = Load(SettingsFilePath());
  if (Section* s = FindSection(store, section)) {
    // A key stored with an empty value returns that empty text, not defaultValue.
    if (auto it = FindKey(*s, key); it != s->values.end()) return it->second;
  }
  return std::string(defaultValue);
}

void SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
  // All three checks come before the file is touched, so a refused text leaves it unchanged.
  CheckText(section, "]");
  CheckText(key, "=");
  CheckText(value, "");
  std::string path = SettingsFilePath();
  Store store = Load(path);
  Section* s = FindSection(store, section);
  if (!s) {
    store.push_back({std::string(section), {}});
    // Taken after push_back, which may have moved the sections.
    s = &store.back();
  }
  if (auto it = FindKey(*s, key); it != s->values.end()) {
    it->second = value;
  } else {
    s->values.emplace_back(key, value);
  }
  SaveWhole(path, store);
}

void DeleteSetting(std::string_view section, std::string_view key) {
  std::string path = SettingsFilePath();
  Store store = Load(path);
  Section* s = FindSection(store, section);
  // With no such section there is nothing to remove, and the file is not written.
  if (!s) return;
  if (!key.empty()) {
    if (auto it = FindKey(*s, key); it != s->values.end()) s->values.erase(it);
  }
  if (key.empty() || s->values.empty()) {
    // The pointer's distance from the start of the vector gives the index to erase; s must not be
    // used afterwards.
    store.erase(store.begin() + (s - store.data()));
  }
  SaveWhole(path, store);
}

}  // namespace vb
