#pragma once
// What the batch window's runs share: the names of their files, the checks that keep a cell or
// a part number from steering a request or a file name, the reading of whole-number cells and
// of the worksheets' style index, and the backup of a part list about to be rewritten.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/DateTime.h"
#include "platform/vb/Types.h"
#include "platform/workbook/Workbook.h"

namespace lunor {

class frmExcelForm;

// Files under the program folder's CKTs folder.
inline constexpr const char* kPartListName = "Part List.xlsx";
inline constexpr const char* kSeedListName = "Touchstone_Seed.Dat";
inline constexpr const char* kPartListListName = "Touchstone_PartList.Dat";
inline constexpr const char* kLinearBookName = "Linear.xlsx";
inline constexpr const char* kSkipLogName = "S_Parm_Skipped.Dat";
inline constexpr const char* kNoFile = "--No File--";
// The caption of the files counter (txtRw): the files the run has made so far.
inline constexpr const char* kFilesCaption = "Files";

// File numbers of the runs.
inline constexpr int kSeedDataFile = 11;  // the data file of the seed walk
inline constexpr int kListReadFile = 33;  // a Touchstone part list being read
inline constexpr int kListFile = 55;      // the Touchstone part list being written
inline constexpr int kSkipLogFile = 56;   // the S-parameter skip log
inline constexpr int kOmitsLogFile = 57;  // an omissions log being added to

// The temperature a run models every part at when its box is empty: 25 °C for a part of every
// family (a film part too), as a Touchstone request takes it, whatever the session showed before
// the run. The run's condition, its list box's caption and its logs name it.
inline constexpr vb::Integer kRunDefaultTempC = 25;
// The temperature text a run hands its requests: the box's, or kRunDefaultTempC's when the box
// is empty.
std::string RunTemperatureText(const std::string& box);
// The whole degrees the run's models take from that box (RequestTemperature of its text; a text
// no request takes leaves the request at kRunDefaultTempC's), which names the run's condition.
vb::Integer RunTemperatureC(const std::string& box);

// What a run reads from the window once at its start (later edits of the boxes do not reach
// it): overwrite, temperature (RunTemperatureText) and bias texts (the bias as its absolute
// value), the output folder text, and the stop frequencies in Hz of ceramic parts up to 100 pF,
// above, and of the others.
struct RunValues {
  bool overwrite = false;
  std::string temperature;
  std::string bias;
  std::string path;
  vb::Single stopLowCerm = 0;
  vb::Single stopHighCerm = 0;
  vb::Single stopOther = 0;
};
RunValues ReadRunValues(const frmExcelForm& w);
// The bias field a run gives its requests of the bias box's text: "" for an empty box, else the
// absolute value of its number (raises Overflow for a number too large to read).
std::string RunBiasField(const std::string& boxText);

// Removes, in the CKTs folder and every folder below it, the temporary files an earlier process
// of the program left when it was killed in the middle of a run (see RemoveOrphanedTemporaries);
// nothing else is touched.
void RemoveOrphansUnderCkts();

// Whether a new file can be made in the folder (one is made and removed again); when not,
// `why` says what the system answered ("the file system is read-only", ...).
bool FolderTakesNewFile(const std::string& folder, std::string& why);

// The file name of a path.
std::string FileNameOf(const std::string& path);
// A path under the program folder as a message names it ("CKTs/Cadence/..."); another path
// whole.
std::string ShownUnderProgram(const std::string& path);

// The program folder's CKTs folder, with its separator.
std::string CktsFolder();

// Why a part number taken from a worksheet, a list file or a data record cannot become a
// request field and a file name ("" when it can): a comma or a quote would shift or end the
// request's fields, and "/", "\", ":" or ".." would put the file outside the run's folder; a
// part number too long to fit in a file name (with what the runs add to it) makes no file; and
// a character no part number has, or more characters than any part number, is no text that
// follows a part number to be dropped (PartNumberTextProblem).
std::string RefusedPartNumber(const std::string& pn);

// The whole number a cell holds (a number, or a text that is one), rounded halves to even,
// when it lies in lo..hi. An empty cell gives `empty`; anything else gives std::nullopt with
// the reason, naming the cell ("E12").
std::optional<long> WholeNumberCell(const vb::xl::Worksheet& sheet, int row, int column,
                                    long lo, long hi, std::optional<long> empty,
                                    std::string& reason);

// The part number of a worksheet's part row: column A read as the command line reads a part
// number (PartNumberAsRead: without the blanks at its ends, in capitals), so that a stray blank
// neither ends its style's block nor names a file, and "c0805c104k5rac" is the part
// C0805C104K5RAC, as a request "/T c0805c104k5rac" takes it.
// The part number is then spelled as the catalogue spells it (CatalogueSpelling: the row
// "W612A105M016AH6X10" is the part W612A105M016AH6x10, its files named so).
std::string PartNumberCell(const vb::xl::Worksheet& sheet, int row);
// The same of a row's text as RowAsWritten gives it (for a run that has both).
std::string PartNumberOfRow(const std::string& written);
// What column A of a row holds as the person wrote it (without the blanks at its ends), which a
// message quotes for a row the run does not make.
std::string RowAsWritten(const vb::xl::Worksheet& sheet, int row);

// How a run names a row of the worksheet that got no file: "Row 8: C0805C999K5RAC: not found in
// the data files", the row's text cut as ShownPartNumber cuts it ("Row 11: Refused: no part
// number" for a row that holds nothing).
std::string RowLine(int row, const std::string& holds, const std::string& why);

// A row of a part-list worksheet that gets no file: "--No File--" in each of `columns` and the
// row named with why (RowLine) in `named`, which the run's closing message shows. Every part-list
// run marks its rows through this, so no row says "--No File--" without a word of why.
void RowWithoutFile(vb::xl::Worksheet& sheet, int row, std::initializer_list<int> columns,
                    const std::string& holds, const std::string& why,
                    std::vector<std::string>& named);

// Why a part-list run makes nothing of a row: its part is not in the data files; it is of no
// family the run models; "Include PNs with C-Spec suffix" is not ticked and it carries one.
inline constexpr const char* kNotInDataFiles = "not found in the data files";
inline constexpr const char* kNoFamilyOfRun = "of no family the run models";
inline constexpr const char* kCSpecLeftOut =
    "it carries a C-Spec suffix and 'Include PNs with C-Spec suffix' is not ticked";

// The count of pieces in parallel that column E of a part row gives: a number, or a text that
// is one, must be a whole number from 1 to 32767 (else std::nullopt with the reason); an empty
// cell, any other text and an error value mean a single piece.
std::optional<long> PiecesCell(const vb::xl::Worksheet& sheet, int row, std::string& reason);

// The style index of a part-list worksheet (column I from row 8, first part rows in K), each
// entry read as a part number is read (PartNumberAsRead: "w610" is the style W610, as a row's
// "w610c106m016at" is its part). The row of the first entry equal to `key` up to the first
// empty cell, else 0 (the program's own index is in order; a person's may not be).
int SortedIndexRow(const vb::xl::Worksheet& sheet, const std::string& key);
// Scan to the first empty cell: the row of the first key Like `pattern`, else 0.
int PatternIndexRow(const vb::xl::Worksheet& sheet, const std::string& pattern);

// The style pattern a part-list run matches part numbers and index keys with: the style list's
// entry and "*", the paper style "UEK718" (whose part numbers begin "UEK" and nothing more) as
// "UEK*". Every part-list run and the Cadence runs take it from here.
std::string StylePattern(const std::string& entry);

// A style's block of part rows: from its first row (column K of its index row) down to its last
// row holding a part number, of the style (`style`, an entry of the style list, matched by its
// pattern) or not (IsPartNumberWord: a typo, another style's part), before the next style's
// first row (the nearest first row below it that the index gives) or, for the last block, the
// last row of column A. A row in between that holds no part number of the style (a text,
// another style's part, an empty cell), and a part number of another style in its last row,
// belong to the block all the same: each gets no file and says why, and the rows after it are
// made. The rows after the last part number, up to the next block (a note, a heading, blank
// rows), are not the style's: the runs leave them as the user wrote them. Gives the row after
// the block's last one; `first` when no row from it on holds a part number, and when it lies
// past the sheet's last row.
int StyleBlockEnd(const vb::xl::Worksheet& sheet, int first, const std::string& style);
// Whether a row of the block from `first` to before `end` holds a part number of the style: a
// style whose block holds none is named (EmptyBlockText).
bool StyleBlockHoldsStyle(const vb::xl::Worksheet& sheet, int first, int end,
                          const std::string& style);

// The rows of column A from row 8 on that lie outside every style's rows by the index (from the
// row its K cell gives to the end of its block, StyleBlockEnd: rows above the first style's
// first row) and whose text reads as a part number (IsPartNumberWord): no run reads them,
// whatever styles it walks, so each is named in `named` ("Row 8: C0805C999K5RAC stands outside
// the rows the index gives any style: it was not read"), its cells left as they are. A note or
// heading there is left unnamed.
// A row `namedAlready` holds is passed over.
void NameRowsOutsideIndex(const vb::xl::Worksheet& sheet, std::vector<std::string>& named,
                          const std::function<bool(int)>& namedAlready = {});

// What a run says of a style whose block holds no part number of it ("Style C0805: ...").
std::string EmptyBlockText(const std::string& style, int first);

// Why a row of the block of the style list's entry `style` is not made ("" for a part number of
// its pattern): no part number, or a text that is not one of the style.
std::string OddRowReason(const std::string& pn, const std::string& style);

// The time stamp the runs leave in a worksheet: "ddd dd-mmm-yyyy hh:mmAM/PM".
std::string WorksheetStamp(vb::Date when);

// What the part-file runs answer for of earlier runs' files (the closing message's words).
inline constexpr const char* kPartsWithoutFile = "of parts it made no file of";
// ... and the library runs, of the libraries of the styles they walked.
inline constexpr const char* kLibrariesNotMade = "of which it made no part";
// ... and the Cadence runs, of the libraries of their styles (with their DCL lists and device
// files).
inline constexpr const char* kCadenceNotMade =
    "of libraries of its styles, that it did not write again";

// Why a part gets no file where a folder (or a link to one) stands under its file's exact name
// (`fileName`): the part is left out, named with this, and the run goes on.
std::string FolderUnderNameReason(const std::string& fileName);

// Keeps an existing part list under its name with " yyyy-mm-dd hh.mm.ss" (of `when`) before
// the extension; a name already taken gets " (2)", " (3)" ... so no earlier list is ever lost.
// The list itself stays where it is (the new list takes its place by a rename afterwards, so
// there is always a whole list under the name). Gives the backup's path, or "" when the list
// does not exist. A backup that cannot be made raises the error.
std::string BackUpList(const std::string& path, vb::Date when);

// A part number the runs refused, as a list line, a log line or a message shows it: quotes
// made apostrophes, control characters blanks, and a long one cut to its first characters
// with "..." after them, so a refused cell never fills a file.
std::string ShownPartNumber(const std::string& pn);

// The folder a request's writer uses for the folder text (the program folder when that folder
// does not exist; a Touchstone request makes a missing last level) and the name it gives the
// file (the name, or the part number when it is empty), so a run checks and records the file
// the writer really writes.
std::string WrittenFolder(const std::string& folderText, bool makesLastLevel = false);
std::string WrittenName(const std::string& name, const std::string& fallback);

// The data files hold the parts of the W616 series as their W610 namesakes: a W616 part number
// is rewritten to the W610 one it is looked up as; true when it was.
bool LookUpAsW610(std::string& pn);
// After the request of a part-list row that was looked up as W610 (`lookedUp`): the slot's part
// takes the row's W616 again, so every file made of it names the row's own part (a deck that
// includes the files of a W610 row and of its W616 namesake defines each once).
void NameAsRow(bool lookedUp);

// Why the part the request put into slot 1 is left out rather than modelled at the run's bias:
// the bias lies above its rating, derated above its temperature limit, as the graph window and
// a request take it ("the bias of 30 V is above the 16 V it takes at 25°C"); "" when the part
// takes the bias.
std::string BiasRefusal();

// Writes one part's file with `write`. A model whose values no file holds (the writer refuses
// it, naming the element) is a part not made: false, with `why` the refusal. Every other error
// (a full disk, a file that cannot be written) is not about the part and ends the run.
bool PartFileWritten(const std::function<void()>& write, std::string& why);
// The same for a file of the run's own (a part's model file): named in the run's record just
// before it is put in place (PlacingOwnFiles).
bool OwnFileWritten(const std::function<void()>& write, std::string& why);

// The items of one line of a Touchstone part list (quoted texts lose their quotes and keep
// their commas; bare items lose the blanks around them).
std::vector<std::string> ListLineItems(const std::string& line);

// A value put in a cell as a number when its text is one, else as text (the workbook keeps
// numbers sortable).
void SetCellValue(vb::xl::Worksheet& sheet, int row, int column, const std::string& text);

// What a run that made no file says at its end, in one message: "No <what> was made.", then why,
// a line for each reason that applies (the styles gave it no part; files that exist were kept;
// parts could not be made, and where each is told), then, after a blank line, the parts or rows
// it names: the parts it could not make, where nothing else tells of them, then those it left out
// or refused. A run that makes no file keeps no list or log of its parts (the files of the runs
// before stay as they were), so a run from the data files names the parts it could not make. A
// run counts its parts as it meets them.
struct NoFileMade {
  std::string what{};         // "Touchstone file", "netlist file", "library", ...
  std::string noParts{};      // why there was nothing to make: the styles' parts are not there
  std::string madeOf{};       // what a part is made of: "record" or "row"
  std::string unmadeWhere{};  // where each part not made is told ("marked ... in the
                              // worksheet"); "" where nothing tells, and the message names them
  vb::Long parts = 0;       // parts (records, rows) the run met
  vb::Long kept = 0;        // their files existed and were kept, overwriting being off
  vb::Long unmade = 0;      // could not be made (the parts a run names are not counted here)
  std::vector<std::string> unmadeParts{};  // "part: why" of each part not made, when counted
                                           // by Unmade
  // A part that could not be made, with why, counted and named.
  void Unmade(const std::string& part, const std::string& why) {
    ++unmade;
    unmadeParts.push_back(part + ": " + why);
  }
  std::string Text(const std::string& named) const;
  // The message warns when a part could not be made or one is named; files kept and styles
  // without parts are news only.
  bool Warns(const std::string& named) const { return unmade > 0 || !named.empty(); }
};

// The lines a message names, each after a line break: the first 30, then how many more ("...
// and 12 more."; with `allNamedIn`, "... and 12 more; all are named in <allNamedIn>."), "" when
// there are none. Every long list of a message is cut here.
std::string FirstLinesText(const std::vector<std::string>& lines,
                           const std::string& allNamedIn = "");

// Parts a message names, one a line under a heading (the one-part heading for a single part):
// the first 30 and how many more ("" when there are none).
std::string NamedPartsText(const std::string& headingOne, const std::string& headingMany,
                           const std::vector<std::string>& parts);

// Why a run from the data files made nothing of styles with no parts there, and one from the
// workbook of styles with no part rows in its worksheet; where a part-list run marks a row not
// made.
inline constexpr const char* kNoPartsInDataFiles =
    "The selected styles have no parts in the data files.";
std::string NoPartRowsText(const std::string& sheetName);
inline constexpr const char* kMarkedInWorksheet = "marked \"--No File--\" in the worksheet";

// The rows of a part-list worksheet a run names, under one heading ("" when there are none).
std::string RefusedRowsText(const std::string& sheetName, const std::vector<std::string>& rows);

}  // namespace lunor
