#include "batch/BatchRun.h"

#include "batch/WrittenRecord.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "batch/frmExcel.h"
#include "core/CatalogueSpelling.h"
#include "core/PartNumberText.h"
#include "core/SpiceMain.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/Spice_Qov_VB.h"
#include "batch/FileNumbers.h"
#include "platform/files/ExactNames.h"
#include "platform/files/FileError.h"
#include "platform/files/OwnFiles.h"
#include "platform/files/Paths.h"
#include "platform/files/Replacement.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Vb.h"

using namespace vb;

namespace lunor {

std::string CktsFolder() { return AddBackslash(AppPath) + "CKTs/"; }

std::string BiasRefusal() {
  if (TakesItsBias(1)) return "";
  return "the bias of " + CStr(BiasV(1)) + " V is above the " + CStr(BiasCeiling(1)) +
         " V it takes at " + CStr(TempC(1)) + "\xB0" "C";
}

bool PartFileWritten(const std::function<void()>& write, std::string& why) {
  try {
    write();
  } catch (const Error& e) {
    if (e.Number() != err::Overflow) throw;
    // "The file ... was not written: at 200°C the model of ... gives R1 ...": the part's reason.
    const std::string& text = e.Description();
    const std::string cut = " was not written: ";
    const std::size_t at = text.rfind("The file ", 0) == 0 ? text.find(cut) : std::string::npos;
    why = at == std::string::npos ? text : text.substr(at + cut.size());
    return false;
  }
  return true;
}

bool OwnFileWritten(const std::function<void()>& write, std::string& why) {
  const PlacingOwnFiles own;
  return PartFileWritten(write, why);
}

std::string RunTemperatureText(const std::string& box) {
  return Trim(box).empty() ? CStr(kRunDefaultTempC) : box;
}

Integer RunTemperatureC(const std::string& box) {
  return RequestTemperature(RunTemperatureText(box)).value_or(kRunDefaultTempC);
}

std::string RunBiasField(const std::string& boxText) {
  return boxText.empty() ? "" : CStr(std::abs(Val(boxText)));
}

RunValues ReadRunValues(const frmExcelForm& w) {
  RunValues v;
  v.overwrite = w.chkIgnoreFile.Value() == vbChecked;
  v.temperature = RunTemperatureText(w.txtTemp.Text());
  v.bias = RunBiasField(w.txtBias.Text());
  v.path = w.txtPath.Text();
  v.stopLowCerm = static_cast<Single>(Val(w.txtFq(0).Text()) * 1e9);
  v.stopHighCerm = static_cast<Single>(Val(w.txtFq(1).Text()) * 1e9);
  v.stopOther = static_cast<Single>(Val(w.txtFq(2).Text()) * 1e6);
  return v;
}

void RemoveOrphansUnderCkts() {
  namespace fs = std::filesystem;
  const std::string ckts = OutputPath(CktsFolder()).System();
  std::error_code ec;
  if (!fs::is_directory(ckts, ec)) return;
  RemoveOrphanedTemporaries(ckts);
  // Links are not followed: only the program's own folder tree is looked at.
  for (fs::recursive_directory_iterator it(ckts, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec)) RemoveOrphanedTemporaries(it->path().string());
  }
}

bool FolderTakesNewFile(const std::string& folder, std::string& why) {
  std::string probe = TemporaryTemplate(OutputPath(folder).System(), "write-test");
  const int fd = ::mkstemp(probe.data());
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  switch (errno) {
    case EROFS: why = "the file system is read-only"; break;
    case EACCES:
    case EPERM: why = "permission denied"; break;
    case ENOSPC:
    case EDQUOT: why = "the disk is full"; break;
    case ENOENT:
    case ENOTDIR: why = "the folder does not exist"; break;
    default: why = "system error " + std::to_string(errno); break;
  }
  return false;
}

std::string FileNameOf(const std::string& path) {
  const std::string p = NormalizePath(path);
  return p.substr(p.find_last_of('/') + 1);
}

std::string ShownUnderProgram(const std::string& path) {
  std::string below;
  return PathUnder(path, AddBackslash(AppPath), below) ? below : NormalizePath(path);
}

std::string RefusedPartNumber(const std::string& pn) {
  if (Trim(pn).empty()) return "Refused: empty part number";
  struct Forbidden {
    const char* text;
    const char* shown;
  };
  // The reasons go into list lines, whose texts hold no quotes.
  static const Forbidden kForbidden[] = {{",", "a comma"},      {"\"", "a quote"},
                                         {"/", "a slash"},      {"\\", "a backslash"},
                                         {":", "a colon"},      {"..", "two dots"}};
  for (const Forbidden& f : kForbidden) {
    if (pn.find(f.text) != std::string::npos) {
      return std::string("Refused: part number holds ") + f.shown;
    }
  }
  for (const char c : pn) {
    if (static_cast<unsigned char>(c) < 32) return "Refused: part number holds a control character";
  }
  // A file name holds at most 255 bytes in the system's form, where a character above 127
  // takes up to three. The runs add a prefix, a count of pieces and an extension, and a file is
  // written under a temporary name a few characters longer: 200 bytes leave room for all.
  std::size_t bytes = 0;
  for (const char c : pn) bytes += static_cast<unsigned char>(c) < 128 ? 1 : 3;
  if (bytes > 200) return "Refused: part number too long for a file name";
  // What no part number holds (the reasons go into list lines, whose texts hold no quotes).
  const std::string problem = PartNumberTextProblem(Trim(pn));
  if (!problem.empty()) return "Refused: part number " + Replace(problem.substr(3), "\"", "'");
  return "";
}

std::optional<long> WholeNumberCell(const xl::Worksheet& sheet, int row, int column, long lo,
                                    long hi, std::optional<long> empty, std::string& reason) {
  const xl::CellValue cell = sheet.Cell(row, column);
  const std::string name = std::string(1, static_cast<char>('A' + column - 1)) + std::to_string(row);
  if (cell.IsEmpty() || (cell.kind == xl::CellValue::Kind::Text && Trim(cell.text).empty())) {
    if (empty) return empty;
    reason = "cell " + name + " is empty";
    return std::nullopt;
  }
  const auto notWhole = [&] {
    reason = "cell " + name + " (" + ShownPartNumber(cell.AsText()) +
             ") is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    return std::nullopt;
  };
  double value = 0;
  if (cell.kind == xl::CellValue::Kind::Number) {
    value = cell.number;
  } else if (cell.kind == xl::CellValue::Kind::Text && IsNumeric(cell.text)) {
    // Through the reader of the numbers of the runs' files: a number beyond any value ("1e400",
    // 400 digits) is refused here, naming its cell, and the other rows are made.
    const std::optional<double> read =
        FileNumber(cell.text, -std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::max());
    if (!read) return notWhole();
    value = *read;
  } else {
    reason = "cell " + name + " (" + ShownPartNumber(cell.AsText()) + ") is not a number";
    return std::nullopt;
  }
  if (!std::isfinite(value) || value < lo - 0.5 || value > hi + 0.5) return notWhole();
  const long whole = CLng(value);
  if (whole < lo || whole > hi) return notWhole();
  return whole;
}

std::optional<long> PiecesCell(const xl::Worksheet& sheet, int row, std::string& reason) {
  const xl::CellValue cell = sheet.Cell(row, 5);
  if ((cell.kind == xl::CellValue::Kind::Text && !IsNumeric(cell.text)) ||
      cell.kind == xl::CellValue::Kind::Error) {
    return 1;
  }
  return WholeNumberCell(sheet, row, 5, 1, 32767, 1, reason);
}

namespace {

constexpr int kIndexColumn = 9;  // I
constexpr int kFirstIndexRow = 8;
constexpr int kFirstPartRow = 8;

// A style of the index as a part number is read: without the blanks at its ends, in capitals.
std::string IndexStyle(const xl::CellValue& cell) { return PartNumberAsRead(cell.AsText()); }

}  // namespace

int SortedIndexRow(const xl::Worksheet& sheet, const std::string& key) {
  const int last = sheet.LastRow();
  for (int row = kFirstIndexRow; row <= last; ++row) {
    const xl::CellValue cell = sheet.Cell(row, kIndexColumn);
    if (cell.IsEmpty()) return 0;
    // A person may have entered a style out of order: the entry is looked for to the index's
    // end, not only up to the first entry past it, so its rows are not taken for none.
    if (IndexStyle(cell) == key) return row;
  }
  return 0;
}

int PatternIndexRow(const xl::Worksheet& sheet, const std::string& pattern) {
  const int last = sheet.LastRow();
  for (int row = kFirstIndexRow; row <= last; ++row) {
    const xl::CellValue cell = sheet.Cell(row, kIndexColumn);
    if (cell.IsEmpty()) return 0;
    if (Like(IndexStyle(cell), pattern)) return row;
  }
  return 0;
}

std::string StylePattern(const std::string& entry) {
  return Like(entry, "UEK*") ? std::string("UEK*") : entry + "*";
}

int StyleBlockEnd(const xl::Worksheet& sheet, int first, const std::string& style) {
  const int last = sheet.LastRow();
  int end = last + 1;
  for (int row = kFirstIndexRow; row <= last; ++row) {
    if (sheet.Cell(row, kIndexColumn).IsEmpty()) break;
    std::string reason;
    const std::optional<long> start = WholeNumberCell(sheet, row, 11, 1, 1048576, std::nullopt, reason);
    if (start && *start > first && *start < end) end = static_cast<int>(*start);
  }
  // A first row past the sheet's last row gives the style no row at all.
  if (end <= first) return first;
  // The rows the index gives the style end with its last row that reads as a part number, of the
  // style or not (a typo in the block's last row is the style's row, refused as in any other
  // row); a note, a heading or blank rows after it are left as the person wrote them.
  const std::string pattern = StylePattern(style);
  const auto partRow = [&](int row) {
    return Like(PartNumberCell(sheet, row), pattern) ||
           IsPartNumberWord(PartNumberAsRead(RowAsWritten(sheet, row)));
  };
  while (end > first && !partRow(end - 1)) --end;
  return end;
}

bool StyleBlockHoldsStyle(const xl::Worksheet& sheet, int first, int end,
                          const std::string& style) {
  const std::string pattern = StylePattern(style);
  for (int row = first; row < end; ++row) {
    if (Like(PartNumberCell(sheet, row), pattern)) return true;
  }
  return false;
}

void NameRowsOutsideIndex(const xl::Worksheet& sheet, std::vector<std::string>& named,
                          const std::function<bool(int)>& namedAlready) {
  // The rows each style of the index is given, from its first row to its block's end.
  std::vector<std::pair<int, int>> blocks;
  const int last = sheet.LastRow();
  for (int row = kFirstIndexRow; row <= last; ++row) {
    const xl::CellValue cell = sheet.Cell(row, kIndexColumn);
    if (cell.IsEmpty()) break;
    std::string reason;
    const std::optional<long> first =
        WholeNumberCell(sheet, row, 11, 1, 1048576, std::nullopt, reason);
    if (!first || *first > last) continue;
    const int from = static_cast<int>(*first);
    blocks.emplace_back(from, StyleBlockEnd(sheet, from, IndexStyle(cell)));
  }
  std::sort(blocks.begin(), blocks.end());
  std::size_t b = 0;
  for (int row = kFirstPartRow; row <= last; ++row) {
    while (b < blocks.size() && blocks[b].second <= row) ++b;
    if (b < blocks.size() && blocks[b].first <= row) {
      row = blocks[b].second - 1;  // within a style's rows: past them
      continue;
    }
    if (namedAlready && namedAlready(row)) continue;
    const std::string written = RowAsWritten(sheet, row);
    if (written.empty() || !IsPartNumberWord(PartNumberAsRead(written))) continue;
    named.push_back("Row " + std::to_string(row) + ": " + ShownPartNumber(written) +
                    " stands outside the rows the index gives any style: it was not read");
  }
}

std::string EmptyBlockText(const std::string& style, int first) {
  return "Style " + style + ": no part number of the style in its rows (from row " +
         std::to_string(first) + ")";
}

std::string OddRowReason(const std::string& pn, const std::string& style) {
  if (pn.empty()) return "Refused: no part number";
  if (Like(pn, StylePattern(style))) return "";
  return "Refused: not a part number of the style " + style;
}

std::string WorksheetStamp(Date when) { return Format(when, "ddd dd-mmm-yyyy hh:mmAM/PM"); }

std::string FolderUnderNameReason(const std::string& fileName) {
  return "a folder stands under the name of its file, " + fileName + "; nothing was written there";
}

std::string BackUpList(const std::string& path, Date when) {
  // The list of exactly this name, and a backup name nothing stands under (a file of another
  // spelling is the person's, and is never written over).
  const OutputPath list(path);
  if (LookExact(list, false).kind != EntryKind::File) return "";
  const std::string stem = vb::Left(path, Len(path) - 4);  // without ".Dat"
  const std::string extension = Right(path, 4);
  const std::string stamped = stem + Format(when, " yyyy-mm-dd hh.mm.ss");
  std::string target = stamped + extension;
  for (int n = 2; ExactNameTaken(OutputPath(target)) || FileExists(target); ++n) {
    target = stamped + " (" + std::to_string(n) + ")" + extension;
  }
  // A second name for the same file costs nothing and cannot be half made; where the file
  // system has no such names, a whole copy (written beside and renamed) does the same.
  const OutputPath backup(target);
  std::error_code ec;
  vb::detail::AboutToChangeFiles();
  std::filesystem::create_hard_link(list.System(), backup.System(), ec);
  if (ec) {
    std::string why;
    const std::optional<std::string> bytes = ReadOwnFile(list, kLargestOwnFile, why);
    if (!bytes) Raise(err::PathFileAccess, ErrorText(err::PathFileAccess) + ": " + NotReadText(list, why));
    WriteAllText(backup, *bytes);
  }
  return target;
}

std::string PartNumberCell(const vb::xl::Worksheet& sheet, int row) {
  return PartNumberOfRow(RowAsWritten(sheet, row));
}

std::string PartNumberOfRow(const std::string& written) {
  return CatalogueSpelling(vb::UCase(written));
}

std::string RowAsWritten(const vb::xl::Worksheet& sheet, int row) {
  return vb::Trim(sheet.Text(row, 1));
}

std::string RowLine(int row, const std::string& holds, const std::string& why) {
  return "Row " + std::to_string(row) + ": " +
         (holds.empty() ? std::string() : ShownPartNumber(holds) + ": ") + why;
}

void RowWithoutFile(xl::Worksheet& sheet, int row, std::initializer_list<int> columns,
                    const std::string& holds, const std::string& why,
                    std::vector<std::string>& named) {
  for (const int column : columns) sheet.SetText(row, column, kNoFile);
  named.push_back(RowLine(row, holds, why));
}

bool LookUpAsW610(std::string& pn) {
  if (!vb::Like(pn, "W616*")) return false;
  pn = "W610" + vb::Mid(pn, 5);
  return true;
}

void NameAsRow(bool lookedUp) {
  if (lookedUp && vb::Like(PN(1), "W610*")) PN(1) = "W616" + vb::Mid(PN(1), 5);
}

std::string ShownPartNumber(const std::string& pn) {
  constexpr std::size_t kShown = 60;
  std::string shown = pn.size() > kShown ? pn.substr(0, kShown) + "..." : pn;
  for (char& c : shown) {
    if (c == '"') c = '\'';
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return shown;
}

std::string WrittenFolder(const std::string& folderText, bool makesLastLevel) {
  // The request's folder is the one of exactly this name (as the request settles it).
  if (ExactNameIsFolder(OutputPath(folderText))) return AddBackslash(folderText);
  // A Touchstone request makes the folder's last level when the level above it exists.
  std::string above = NormalizePath(folderText);
  while (!above.empty() && above.back() == '/') above.pop_back();
  above = above.substr(0, above.find_last_of('/') + 1);
  if (makesLastLevel && !above.empty() && ExactNameIsFolder(OutputPath(above)) &&
      !ExactNameTaken(OutputPath(folderText))) {
    return AddBackslash(folderText);
  }
  return AddBackslash(AppPath);
}

std::string WrittenName(const std::string& name, const std::string& fallback) {
  return name.empty() ? fallback : name;
}

std::vector<std::string> ListLineItems(const std::string& line) {
  std::vector<std::string> items;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::string item;
    if (at < line.size() && line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      item = line.substr(at + 1, close == std::string::npos ? std::string::npos : close - at - 1);
      at = close == std::string::npos ? line.size() : close + 1;
      const std::size_t comma = line.find(',', at);
      at = comma == std::string::npos ? line.size() : comma;
    } else {
      const std::size_t comma = line.find(',', at);
      item = Trim(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
      at = comma == std::string::npos ? line.size() : comma;
    }
    items.push_back(item);
    if (at >= line.size()) break;
    ++at;  // the comma
  }
  return items;
}

std::string FirstLinesText(const std::vector<std::string>& lines, const std::string& allNamedIn) {
  // A message stays short enough to read: the rest are named where the run keeps them.
  constexpr std::size_t kNamed = 30;
  std::string text;
  for (std::size_t k = 0; k < lines.size() && k < kNamed; ++k) text += "\r\n" + lines[k];
  if (lines.size() > kNamed) {
    text += "\r\n... and " + CStr(static_cast<Long>(lines.size() - kNamed)) + " more" +
            (allNamedIn.empty() ? "." : "; all are named in " + allNamedIn + ".");
  }
  return text;
}

std::string NamedPartsText(const std::string& headingOne, const std::string& headingMany,
                           const std::vector<std::string>& parts) {
  if (parts.empty()) return "";
  return (parts.size() == 1 ? headingOne : headingMany) + FirstLinesText(parts);
}

std::string NoFileMade::Text(const std::string& named) const {
  const std::string crlf = "\r\n";
  std::string text = "No " + what + " was made.";
  if (parts == 0) text += crlf + noParts;
  if (kept > 0) {
    text += crlf +
            (kept == 1 ? std::string("1 file of the selected styles exists and was kept")
                       : CStr(kept) + " files of the selected styles exist and were kept") +
            " (\"Overwrite existing files in path\" is not ticked).";
  }
  if (unmade > 0) {
    text += crlf +
            (unmade == 1 ? "1 part could not be made of its " + madeOf
                         : CStr(unmade) + " parts could not be made of their " + madeOf + "s") +
            (unmadeWhere.empty() ? "." : "; " + unmadeWhere + ".");
  }
  // The parts not made that nothing else tells of, then those the run names.
  std::string listed = unmadeWhere.empty()
                           ? NamedPartsText("This part could not be made:",
                                            "These parts could not be made:", unmadeParts)
                           : "";
  if (!named.empty()) listed += (listed.empty() ? "" : crlf + crlf) + named;
  if (!listed.empty()) text += crlf + crlf + listed;
  return text;
}

std::string NoPartRowsText(const std::string& sheetName) {
  return "The selected styles have no part rows in the worksheet \"" + sheetName + "\".";
}

std::string RefusedRowsText(const std::string& sheetName, const std::vector<std::string>& rows) {
  if (rows.empty()) return "";
  // The styles first, as the run met them, then the rows in the worksheet's order, however the
  // run walked them (a library run takes a style's rows group by group).
  std::vector<std::string> lines = rows;
  const auto rowOf = [](const std::string& line) {
    return line.rfind("Row ", 0) == 0 ? std::atol(line.c_str() + 4) : 0L;
  };
  std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
    return rowOf(a) < rowOf(b);
  });
  std::string text = "Rows of the worksheet \"" + sheetName + "\" were left out:";
  for (const std::string& line : lines) text += "\r\n" + line;
  return text;
}

void SetCellValue(xl::Worksheet& sheet, int row, int column, const std::string& text) {
  if (IsNumeric(text)) {
    sheet.SetNumber(row, column, Val(text));
  } else {
    sheet.SetText(row, column, text);
  }
}

}  // namespace lunor
