#pragma once
// What the random test of runs after runs knows besides the program under test: a small program
// folder made once (the generator's fixture catalogue, a small part-list workbook with room in
// each style's block for rows a person adds, every output folder), copies of it for each
// sequence, the workbook edits a person makes, the entries of a folder as they stand (each
// file's bytes and the system's stamp of it, links with their targets, folders), a folder made
// again from such a listing elsewhere, and the workbooks read by an independent reader
// (openpyxl), many in one call. Files are read and written here with the standard library's
// own streams, under exactly the names given.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "data/gen/Catalogue.h"
#include "data/gen/PartList.h"
#include "platform/files/TextFile.h"
#include "platform/forms/Forms.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Strings.h"
#include "platform/workbook/Workbook.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace lunor::testing::batchrandom {

namespace fs = std::filesystem;

// The worksheets of the part-list workbook, one per run that reads it.
inline const std::vector<std::string>& Sheets() {
  static const std::vector<std::string> sheets = {"Touchstone", "S_Param", "Cadence", "NetList",
                                                  "Ansoft",     "Mentor",  "Sigrity", "Simplis"};
  return sheets;
}

// The styles a run chooses among, as the style list names them: chips of three sizes, a
// tantalum series, three film types, the paper style and a tantalum series whose part numbers
// the catalogue spells with a small letter ("W612D107M010AH6x10").
inline const std::vector<std::string>& Styles() {
  static const std::vector<std::string> styles = {"C0603", "C0805", "C1206", "W610", "ZEX",
                                                  "YEX",   "UEX",   "UEK718", "W612"};
  return styles;
}

// A style's block of a worksheet: where it begins, how many rows it may grow to (the rows after
// it up to the next block stay empty), its rows' part-number cells as they stand, and the texts
// a person may write into its rows (its own parts, in capitals and in lower case, another
// style's, a typo the catalogue does not hold, a text of the style's shape no part has, a note);
// the row of its entry in the index, and the number cells a person damaged (its rows' pieces in
// column E, its first row in column K of the index).
struct Block {
  std::string style;  // the index's text ("UEK" for the paper style)
  int first = 0;
  int capacity = 0;
  int indexRow = 0;
  std::vector<std::string> rows;
  std::vector<std::string> pool;
  std::vector<std::string> own;  // the style's parts in the catalogue
  std::set<int> damagedPieces;   // rows (from 0) whose column E holds no number
  bool damagedIndex = false;     // its column K holds no number
  bool lowerIndex = false;       // its style is written in lower case in the index (column I)
};

// A part number with a typo: the first run of exactly three digits after its style made "999"
// (C0805C104K5RAC gives C0805C999K5RAC), "" where it has none or the style holds the result.
inline std::string Typo(const std::string& pn, const std::string& style,
                        const std::vector<std::string>& ofStyle) {
  const auto digit = [&](std::size_t k) {
    return k < pn.size() && std::isdigit(static_cast<unsigned char>(pn[k]));
  };
  for (std::size_t k = style.size(); k + 3 <= pn.size(); ++k) {
    if (digit(k) && digit(k + 1) && digit(k + 2) && !digit(k + 3) && !digit(k - 1) &&
        pn.compare(k, 3, "999") != 0) {
      const std::string typo = pn.substr(0, k) + "999" + pn.substr(k + 3);
      return std::find(ofStyle.begin(), ofStyle.end(), typo) == ofStyle.end() ? typo : "";
    }
  }
  return "";
}

inline std::string LowerText(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
inline std::string UpperText(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The style's part that `text` names in any letter case, spelled as the catalogue spells it
// ("w612d107m010ah6x10" and "W612D107M010AH6X10" give "W612D107M010AH6x10"); "" when none.
inline std::string OwnSpelling(const Block& b, const std::string& text) {
  const std::string upper = UpperText(text);
  for (const std::string& pn : b.own) {
    if (UpperText(pn) == upper) return pn;
  }
  return "";
}

// The workbook's blocks by worksheet.
using Layout = std::map<std::string, std::vector<Block>>;

// A cell a person writes (an empty text clears it): column A, the part number, unless said.
struct Edit {
  std::string sheet;
  int row = 0;
  std::string text;
  int column = 1;
};

constexpr int kFirstRow = 8;
constexpr int kRowsPerBlock = 5;

// The pristine program folder, made once in this process.
struct Pristine {
  std::string folder;  // the program folder, without a trailing "/"
  Layout layout;
};

// The files of a folder below it: path relative to the folder -> bytes.
using Files = std::map<std::string, std::string>;

inline Files ReadFilesBelow(const fs::path& folder) {
  Files out;
  if (!fs::exists(folder)) return out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) {
      out[fs::relative(e.path(), folder).generic_string()] = vb::ReadAllText(e.path().string());
    }
  }
  return out;
}

// A file's bytes, exactly as they are on disk ("" when it cannot be read).
inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Writes a file's bytes under exactly this name (its folder made when missing).
inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// What tells that a file is still the one seen before: the system's device and file numbers, its
// size and its times of change of content and of its entry (nanoseconds).
struct Stamp {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, modified = 0, changed = 0;
  bool operator==(const Stamp&) const = default;
};

// One entry of a folder as it stands, the last name not followed.
struct Entry {
  enum Kind { File, Link, Folder, Other } kind = Other;
  Stamp stamp;                                // a file's (through a followed folder link too)
  std::shared_ptr<const std::string> bytes;  // a file's (of a large file, a note of its size)
  std::string target;                         // a link's, as it was written
  bool fifo = false;                          // an Other that is a FIFO
  std::int64_t large = -1;                    // a file too large to read: its size
  const std::string& Bytes() const {
    static const std::string none;
    return bytes ? *bytes : none;
  }
  // The same entry: of the same kind, a file of the same bytes, a link of the same target.
  bool SameAs(const Entry& o) const {
    return kind == o.kind && fifo == o.fifo && target == o.target && Bytes() == o.Bytes();
  }
};

// The entries below a folder by their path relative to it ("CKTs/Touchstone/Seed/X.z1p").
using Tree = std::map<std::string, Entry>;

// The bytes of files read so far, by what tells a file apart: a file whose stamp is unchanged is
// not read again.
inline std::map<std::tuple<std::uint64_t, std::uint64_t, std::int64_t, std::int64_t, std::int64_t>,
                std::shared_ptr<const std::string>>&
BytesSeen() {
  static std::map<std::tuple<std::uint64_t, std::uint64_t, std::int64_t, std::int64_t, std::int64_t>,
                  std::shared_ptr<const std::string>>
      seen;
  return seen;
}

inline Stamp StampOf(const struct ::stat& st) {
  Stamp s;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.changed = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return s;
}

// Files larger than this are listed by their size, not read.
constexpr std::int64_t kLargestRead = 64 << 20;

// The entries below `folder`: files with their bytes and stamp, links with their target, folders.
// `followFolderLinks`: a link to a folder is also listed through (its entries under the link's
// path), as a program writing under that path finds them; once, not through links below it.
inline void ListInto(Tree& out, const fs::path& folder, const std::string& prefix,
                     bool followFolderLinks) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string rel = prefix + e.path().filename().string();
    struct ::stat st {};
    if (::lstat(e.path().c_str(), &st) != 0) continue;
    Entry entry;
    if (S_ISLNK(st.st_mode)) {
      entry.kind = Entry::Link;
      entry.target = fs::read_symlink(e.path(), ec).string();
      out[rel] = entry;
      struct ::stat to {};
      if (followFolderLinks && ::stat(e.path().c_str(), &to) == 0 && S_ISDIR(to.st_mode)) {
        ListInto(out, e.path(), rel + "/", false);
      }
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      entry.kind = Entry::Folder;
      out[rel] = entry;
      ListInto(out, e.path(), rel + "/", followFolderLinks);
      continue;
    }
    if (!S_ISREG(st.st_mode)) {
      entry.fifo = S_ISFIFO(st.st_mode);
      out[rel] = entry;
      continue;
    }
    entry.kind = Entry::File;
    entry.stamp = StampOf(st);
    if (st.st_size > kLargestRead) {
      // A file a person left far larger than anything a run writes is not read: its size stands
      // for its bytes.
      entry.large = st.st_size;
      entry.bytes = std::make_shared<const std::string>("(a file of " + std::to_string(st.st_size) +
                                                        " bytes)");
      out[rel] = entry;
      continue;
    }
    const auto key = std::make_tuple(entry.stamp.device, entry.stamp.inode, entry.stamp.size,
                                     entry.stamp.modified, entry.stamp.changed);
    auto& seen = BytesSeen()[key];
    if (!seen) seen = std::make_shared<const std::string>(ReadBytes(e.path()));
    entry.bytes = seen;
    out[rel] = entry;
  }
}

inline Tree ListTree(const fs::path& folder, bool followFolderLinks) {
  Tree out;
  ListInto(out, folder, "", followFolderLinks);
  return out;
}

// The regular files of a listing with their bytes.
inline Files FilesOf(const Tree& tree) {
  Files out;
  for (const auto& [name, e] : tree) {
    if (e.kind == Entry::File) out[name] = e.Bytes();
  }
  return out;
}

// Makes in `to` what a listing (of a folder's entries, not through links) holds: folders, files
// with their bytes (a large one as large and sparse), FIFOs, links with their targets, a target under `from` taken to the same place under
// `to`. `leave` says which entries are not made (nor what is below them).
inline void MakeFromTree(const Tree& tree, const std::string& from, const std::string& to,
                         const std::function<bool(const std::string&, const Entry&)>& leave) {
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::create_directories(to);
  std::set<std::string> left;
  for (const auto& [rel, e] : tree) {
    bool under = false;
    for (const std::string& l : left) under = under || rel.rfind(l + "/", 0) == 0;
    if (under) continue;
    if (leave(rel, e)) {
      left.insert(rel);
      continue;
    }
    const fs::path path = fs::path(to) / rel;
    switch (e.kind) {
      case Entry::Folder: fs::create_directories(path); break;
      case Entry::File:
        if (e.large >= 0) {
          // As large, and as sparse, as it stood.
          WriteBytes(path, "");
          fs::resize_file(path, static_cast<std::uintmax_t>(e.large));
        } else {
          WriteBytes(path, e.Bytes());
        }
        break;
      case Entry::Link: {
        std::string target = e.target;
        if (target.rfind(from + "/", 0) == 0) target = to + target.substr(from.size());
        fs::create_directories(path.parent_path());
        fs::create_symlink(target, path, ec);
        break;
      }
      case Entry::Other:
        if (e.fifo) {
          fs::create_directories(path.parent_path());
          ::mkfifo(path.c_str(), 0644);
        }
        break;
    }
  }
}

// Copies a folder's content into `to` (emptied first).
inline void CopyFolder(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::create_directories(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// Writes the edits into the workbook at `path`, as a person does with a spreadsheet program.
inline void ApplyEdits(const std::string& path, const std::vector<Edit>& edits) {
  if (edits.empty()) return;
  vb::xl::Workbook book = vb::xl::Workbook::Open(path);
  for (const Edit& e : edits) book.Sheet(e.sheet).SetText(e.row, e.column, e.text);
  book.Save();
}

// Every cell of each workbook as an independent reader (openpyxl) sees it, by the workbook's
// path: "Sheet!A1" -> value. One run of the reader for all of them.
inline std::map<std::string, std::map<std::string, std::string>> ReadWorkbooks(
    const std::vector<std::string>& paths) {
  std::map<std::string, std::map<std::string, std::string>> out;
  if (paths.empty()) return out;
  std::vector<std::string> args = {"/usr/bin/python3",
                                   std::string(LUNOR_SOURCE_DIR) + "/tests/support/dump_xlsx.py"};
  // Two paths at least, so that each book's lines are headed by its path.
  args.insert(args.end(), paths.begin(), paths.end());
  if (paths.size() == 1) args.push_back(paths[0]);
  const ToolResult r = RunTool(args);
  std::string book;
  std::size_t at = 0;
  while (at < r.output.size()) {
    const std::size_t end = r.output.find('\n', at);
    const std::string line = r.output.substr(at, end - at);
    at = end == std::string::npos ? r.output.size() : end + 1;
    if (line.rfind("BOOK ", 0) == 0) {
      book = line.substr(5);
      out[book];
    } else if (line.rfind("CELL ", 0) == 0) {
      const std::size_t bar = line.find('|');
      const std::size_t bar2 = line.find('|', bar + 1);
      out[book][line.substr(5, bar - 5)] = line.substr(bar + 1, bar2 - bar - 1);
    }
  }
  if (r.exitCode != 0) out["(reader)"]["error"] = r.output;
  return out;
}

// The root of this process's folders: the pristine program folder, the folder of the sequence
// under way, a folder beside it outside the program folder, and the fresh runs' folder.
inline testsupport::TempFolder& Root() {
  static testsupport::TempFolder root("lunor_batch_random");  // removed as the process ends
  return root;
}

// The pristine program folder: the fixture catalogue, the small workbook, every output folder
// of the modes, the disclaimer accepted.
inline const Pristine& ThePristine() {
  static const Pristine made = [] {
    Pristine p;
    p.folder = Root() / "pristine";
    fs::create_directories(p.folder + "/CKTs");
    const catgen::Catalogue catalogue =
        catgen::BuildCatalogue(std::string(LUNOR_SOURCE_DIR) + "/data/sources", true);
    catgen::WriteCatalogue(catalogue, p.folder);
    // The sample workbook of the fixture catalogue gives each style's parts.
    const std::string sample = Root() / "sample.xlsx";
    catgen::WritePartList(catalogue, sample);
    vb::xl::Workbook from = vb::xl::Workbook::Open(sample);
    std::map<std::string, std::vector<std::string>> parts;  // by index text, from "Touchstone"
    {
      vb::xl::Worksheet& sheet = from.Sheet("Touchstone");
      std::vector<std::pair<std::string, int>> index;
      for (int r = kFirstRow; !sheet.Text(r, 9).empty(); ++r) {
        index.emplace_back(sheet.Text(r, 9), static_cast<int>(vb::Val(sheet.Text(r, 11))));
      }
      for (std::size_t k = 0; k < index.size(); ++k) {
        const int end = k + 1 < index.size() ? index[k + 1].second : sheet.LastRow() + 1;
        for (int r = index[k].second; r < end; ++r) {
          if (!sheet.Text(r, 1).empty()) parts[index[k].first].push_back(sheet.Text(r, 1));
        }
      }
    }
    // The sample's worksheets with their headings, the rows and index made anew.
    vb::xl::Workbook& book = from;
    for (const std::string& name : Sheets()) {
      vb::xl::Worksheet& sheet = book.Sheet(name);
      sheet.ClearContents("A" + std::to_string(kFirstRow) + ":K" +
                          std::to_string(std::max(kFirstRow, sheet.LastRow())));
      int row = kFirstRow;
      std::string other;  // a part of the style before, for a row of another style
      for (const std::string& style : Styles()) {
        const std::string key = style == "UEK718" ? "UEK" : style;
        if (!parts.count(key)) continue;
        if (key == "UEK" && name != "Touchstone" && name != "Cadence") continue;
        Block b;
        b.style = key;
        b.first = row;
        b.capacity = kRowsPerBlock;
        const std::vector<std::string>& own = parts[key];
        for (std::size_t k = 0; k < own.size() && k < 2; ++k) b.rows.push_back(own[k]);
        b.own = own;
        b.pool = own;
        b.pool.push_back(key + "99Z");          // of the style's shape, not in the catalogue
        b.pool.push_back("see the notes");      // a note in the block
        if (!other.empty()) b.pool.push_back(other);
        // Typed in lower case, as the command line takes it.
        b.pool.push_back(LowerText(own.front()));
        if (own.size() > 1) b.pool.push_back(LowerText(own[1]));
        // A part the catalogue spells with a small letter, typed all in capitals.
        if (UpperText(own.front()) != own.front()) b.pool.push_back(UpperText(own.front()));
        // A typo: a part number of the style's form the catalogue does not hold.
        for (const std::string& pn : own) {
          const std::string typo = Typo(pn, key, own);
          if (!typo.empty()) {
            b.pool.push_back(typo);
            break;
          }
        }
        other = own.front();
        for (std::size_t k = 0; k < b.rows.size(); ++k) {
          sheet.SetText(row + static_cast<int>(k), 1, b.rows[k]);
        }
        row += b.capacity;
        p.layout[name].push_back(b);
      }
      // The index in the order of its texts, as the runs look a style up in it.
      std::vector<Block>& blocks = p.layout[name];
      std::vector<std::size_t> order(blocks.size());
      for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
      std::sort(order.begin(), order.end(),
                [&](std::size_t a, std::size_t b) { return blocks[a].style < blocks[b].style; });
      int index = kFirstRow;
      for (const std::size_t k : order) {
        blocks[k].indexRow = index;
        sheet.SetText(index, 9, blocks[k].style);
        sheet.SetNumber(index, 11, blocks[k].first);
        ++index;
      }
    }
    book.SaveAs(vb::OutputPath(p.folder + "/CKTs/Part List.xlsx"));
    for (const char* kind : {"Touchstone", "NetList", "Ansoft", "Mentor", "Sigrity", "Simplis",
                             "Cadence", "S_Parm/Shunt", "S_Parm/Series"}) {
      for (const char* source : {"PartList", "Seed"}) {
        fs::create_directories(p.folder + "/CKTs/" + kind + "/" + source);
      }
    }
    fs::create_directories(p.folder + "/CKTs/NetList/Library PartList");
    fs::create_directories(p.folder + "/CKTs/NetList/Library Seed");
    vb::WriteAllText(vb::OutputPath(p.folder + "/" + vb::App::VersionText() + ".Acc"), "Accepted Jan-01-2024\r\n");
    return p;
  }();
  return made;
}

// A program started afresh in `folder` (a copy of the pristine one): every form unloaded, every
// variable at program start, the chooser on screen, the clock at a fixed moment.
// `spelled`: the folder as the program is told it (LUNOR_APP_PATH), where not as `folder` (a
// relative name is read from the process's working folder).
inline void StartProgramIn(const std::string& folder, const std::string& spelled = "") {
  vb::UnloadAll();
  vb::CloseAll();
  ResetProgramState();
  vb::App::SetCommandLine({});
  setenv("LUNOR_APP_PATH", (spelled.empty() ? folder : spelled).c_str(), 1);
  setenv("LUNOR_SETTINGS_FILE", (folder + "/settings.ini").c_str(), 1);
  vb::SetClockForTesting(vb::DateTimeSerial(2026, 12, 11, 10, 0, 0).serial);
  StartUp();
}

inline void EndProgram() {
  vb::UnloadAll();
  vb::CloseAll();
  vb::SetClockForTesting(0);
  unsetenv("LUNOR_APP_PATH");
  unsetenv("LUNOR_SETTINGS_FILE");
}

}  // namespace lunor::testing::batchrandom
