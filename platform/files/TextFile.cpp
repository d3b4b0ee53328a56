/*
 * Keeps one table of open files by number and runs the text statements against it. An Input file
 * is read whole into memory at Open, and field reads, line reads and the end test share one
 * position in that buffer. Printed text goes to a Replacement, which takes effect only when Close
 * or CloseAll commits it; Abandon erases the entry without that step. Most statements reach their
 * entry through Lookup, Writable or Readable, which raise for a number that is not open or a mode
 * that does not fit.
 */
#include "platform/files/TextFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "platform/files/FileError.h"
#include "platform/files/ExactNames.h"
#include "platform/files/Paths.h"
#include "platform/files/Replacement.h"
#include "platform/vb/Convert.h"
#include "platform/vb/DecimalDigits.h"
#include "platform/vb/Format.h"

namespace vb {
namespace {
namespace fs = std::filesystem;

constexpr std::size_t ZoneWidth = 14;
constexpr int MaxFileNumber = 511;

// The mode decides which members are in use. The unique_ptr members make an entry movable but not
// copyable, so it is moved into the table and out of it.
struct OpenFile {
  OpenMode mode = OpenMode::Input;
  std::string path;         // as the system names it
  std::string name;         // as it is on disk, in program text, for messages
  std::unique_ptr<Replacement> out;  // Output, Append: the file's new content
  std::size_t column = 0;   // characters written since the last line end
  std::string data;         // Input: the whole file
  std::size_t pos = 0;
  // Kept apart from pos so that InputLine can still name the line where a value began after pos
  // has moved past it.
  std::size_t lastRead = 0; // Input: where the last field or line read began
  std::unique_ptr<RecordFile> records;  // Random
};

// A std::map keeps references to its entries valid while other numbers are opened or closed; the
// OpenFile& that Lookup returns relies on this.
std::map<int, OpenFile>& Files() {
  static std::map<int, OpenFile> files;
  return files;
}

OpenFile& Lookup(int fileNumber) {
  auto it = Files().find(fileNumber);
  if (it == Files().end()) Raise(err::BadFileNameOrNumber);
  return it->second;
}

// An entry returned here has out set, so callers use it without a null test.
OpenFile& Writable(int fileNumber) {
  OpenFile& f = Lookup(fileNumber);
  if (f.mode != OpenMode::Output && f.mode != OpenMode::Append) {
    RaiseFileError(err::BadFileMode, f.name);
  }
  return f;
}

OpenFile& Readable(int fileNumber) {
  OpenFile& f = Lookup(fileNumber);
  if (f.mode != OpenMode::Input) RaiseFileError(err::BadFileMode, f.name);
  return f;
}

// Missing, folder and unopenable are tested in that order so that each gets its own error. The
// error_code overloads do not throw; a failed existence query counts as missing. Binary mode keeps
// the CR and LF bytes that the readers split on.
std::string ReadWhole(const std::string& real, std::string_view asGiven) {
  std::error_code ec;
  if (!fs::exists(real, ec)) RaiseFileError(err::FileNotFound, asGiven);
  if (fs::is_directory(real, ec)) RaiseFileError(err::PathFileAccess, asGiven);
  std::ifstream in(real, std::ios::binary);
  if (!in) RaiseFileError(err::PermissionDenied, asGiven);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Emit(OpenFile& f, std::string_view text) {
  f.out->Append(text);
  // Only text after the last line end counts towards the column: "ab\r\ncd" has its LF at 3 and
  // size 6, giving 6 - 3 - 1 = 2. Without a line end the length is added.
  std::size_t lineEnd = text.rfind('\n');
  f.column = lineEnd == std::string_view::npos ? f.column + text.size()
                                               : text.size() - lineEnd - 1;
}

// Puts what was written in its target's place (see Replacement).
void Commit(OpenFile& f) {
  // An Input file has neither member set, so closing it writes nothing.
  if (f.out) f.out->Commit();
  if (f.records) f.records->Commit();
}

void PadTo(OpenFile& f, std::size_t column) {
  if (column > f.column) Emit(f, std::string(column - f.column, ' '));
}

void PrintItems(OpenFile& f, std::initializer_list<Item> items) {
  for (const Item& item : items) {
    switch (item.kind()) {
      case Item::Kind::Zone:
        // Always moves on by at least one column: from 5 to 14, but from 14 to 28, so a comma
        // exactly on a zone start skips a whole zone.
        PadTo(f, (f.column / ZoneWidth + 1) * ZoneWidth);
        break;
      case Item::Kind::Tab: {
        // Turns the 1-based column into a count of characters before it: Tab(10) gives 9, and zero
        // or less acts as Tab(1).
        std::size_t column = item.number() < 1 ? 0 : static_cast<std::size_t>(item.number()) - 1;
        // The line end sets f.column back to 0, so the padding below starts from the left: Tab(5)
        // after 7 characters writes CR LF and 4 blanks.
        if (f.column > column) Emit(f, "\r\n");
        PadTo(f, column);
        break;
      }
      case Item::Kind::Spc:
        // The test keeps a negative count from becoming a huge unsigned length.
        if (item.number() > 0) Emit(f, std::string(static_cast<std::size_t>(item.number()), ' '));
        break;
      default:
        Emit(f, item.PrintText());
    }
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Moves past a field's comma or line end (CR LF, CR or LF).
void SkipSeparator(OpenFile& f) {
  const std::string& d = f.data;
  if (f.pos >= d.size()) return;
  char c = d[f.pos++];
  // CR LF must go as one separator, or the LF left behind would be read as an extra empty field.
  if (c == '\r' && f.pos < d.size() && d[f.pos] == '\n') ++f.pos;
}

struct Field {
  std::string text;
  bool quoted = false;
};

Field ReadField(int fileNumber) {
  OpenFile& f = Readable(fileNumber);
  const std::string& d = f.data;
  // Set before the end test, so InputLine has the right place even when this read raises.
  f.lastRead = f.pos;
  // Tested before blanks are skipped, so blanks left at the end of the file still give one empty
  // field.
  if (f.pos >= d.size()) RaiseFileError(err::InputPastEnd, f.name);
  while (f.pos < d.size() && IsBlank(d[f.pos])) ++f.pos;
  Field field;
  if (f.pos < d.size() && d[f.pos] == '"') {
    field.quoted = true;
    std::size_t close = d.find('"', f.pos + 1);
    // Without a closing quote the field takes the rest of the file, line ends included; the min
    // below then stops pos from passing the end.
    if (close == std::string::npos) close = d.size();
    field.text = d.substr(f.pos + 1, close - f.pos - 1);
    f.pos = std::min(close + 1, d.size());
    while (f.pos < d.size() && d[f.pos] != ',' && d[f.pos] != '\r' && d[f.pos] != '\n') ++f.pos;
  } else {
    std::size_t end = std::min(d.find_first_of(",\r\n", f.pos), d.size());
    // Trailing blanks are cut from the text only. pos still goes to end, where SkipSeparator
    // expects the comma or line end: " 12 ,7" gives "12" and leaves pos at the 7.
    std::size_t last = end;
    while (last > f.pos && IsBlank(d[last - 1])) --last;
    field.text = d.substr(f.pos, last - f.pos);
    f.pos = end;
  }
  SkipSeparator(f);
  return field;
}

// `upper` must already be in capitals; only the letters a to z of `text` are folded, whatever the
// locale.
bool EqualsUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return true;
}

double ReadNumber(int fileNumber) {
  Field field = ReadField(fileNumber);
  // Only a bare field counts as a Boolean; the same characters in quotes go to Val like other
  // text.
  if (!field.quoted && EqualsUpper(field.text, "#TRUE#")) return -1.0;
  if (!field.quoted && EqualsUpper(field.text, "#FALSE#")) return 0.0;
  return Val(field.text);
}

std::string WriteDate(double serial) {
  Date d{serial};
  std::string out = "#";
  auto part = [&](const char* before, int value, int width) {
    out += before;
    // AppendDigits is given an unsigned number, so a negative part is raised to 0 first instead of
    // wrapping round.
    detail::AppendDigits(out, static_cast<unsigned>(std::max(value, 0)), width);
  };
  part("", Year(d), 4);
  part("-", Month(d), 2);
  part("-", Day(d), 2);
  // A whole serial is midnight and is written as a date alone; 2.5 also gets its time.
  if (serial != std::floor(serial)) {
    part(" ", Hour(d), 2);
    part(":", Minute(d), 2);
    part(":", Second(d), 2);
  }
  return out + "#";
}

// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" into its numbers; false for any other text.
bool ReadDateParts(std::string_view text, int (&parts)[6], int& count) {
  // The character required after each part. "2024-03-07" fills 2024, 3 and 7 and stops at the end
  // with count 3.
  static constexpr char kAfter[6] = {'-', '-', ' ', ':', ':', '\0'};
  count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (count < 6) {
    const auto r = std::from_chars(p, end, parts[count]);
    if (r.ec != std::errc()) return false;
    p = r.ptr;
    ++count;
    if (p == end) break;
    if (*p != kAfter[count - 1]) return false;
    ++p;
  }
  // Only a full date or a full date and time passes: "2024-03" stops with count 2 and is refused.
  return p == end && (count == 3 || count == 6);
}

std::string WithoutLeadingBlank(std::string s) {
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

}  // namespace

std::string Item::PrintText() const {
  switch (kind_) {
    case Kind::Text: return text_;
    // number_ holds every numeric kind as a double; the cast back selects the form for the
    // original type. Placements never need text here, since PrintItems handles them itself.
    case Kind::Whole: return PrintForm(static_cast<Long>(number_));
    case Kind::Single: return PrintForm(static_cast<Single>(number_));
    case Kind::Double: return PrintForm(number_);
    case Kind::Boolean: return number_ != 0 ? "True" : "False";
    case Kind::Date: return Format(Date{number_}, "General Date");
    default: return "";
  }
}

std::string Item::WriteText() const {
  switch (kind_) {
    case Kind::Text: return "\"" + text_ + "\"";
    case Kind::Whole: return CStr(static_cast<Long>(number_));
    case Kind::Single: return WithoutLeadingBlank(Str(static_cast<Single>(number_)));
    case Kind::Double: return WithoutLeadingBlank(Str(number_));
    case Kind::Boolean: return number_ != 0 ? "#TRUE#" : "#FALSE#";
    case Kind::Date: return WriteDate(number_);
    case Kind::Empty: return "";
    default:
      Raise(err::InvalidCall, ErrorText(err::InvalidCall) + ": a Print placement in Write #");
  }
}

namespace {

// Both Open overloads call this before they touch a file. `shown` is the caller's path, as there
// is no entry yet to take a name from.
void RequireFree(int fileNumber, std::string_view shown) {
  if (fileNumber < 1 || fileNumber > MaxFileNumber) RaiseFileError(err::BadFileNameOrNumber, shown);
  if (Files().count(fileNumber)) RaiseFileError(err::FileAlreadyOpen, shown);
}

}  // namespace

void Open(std::string_view path, OpenMode mode, int fileNumber, Long recordLength) {
  // What the program writes is named by an OutputPath alone, exactly as given.
  if (mode == OpenMode::Output || mode == OpenMode::Append) {
    Raise(err::BadFileMode, ErrorText(err::BadFileMode) + ": " + std::string(path) +
                                " is opened to be written by its output path");
  }
  RequireFree(fileNumber, path);
  OpenFile f;
  f.mode = mode;
  f.path = ResolvePath(path);
  f.name = ProgramText(f.path);  // the file as it is on disk, in messages
  switch (mode) {
    case OpenMode::Input: f.data = ReadWhole(f.path, f.name); break;
    case OpenMode::Random: f.records = std::make_unique<RecordFile>(path, recordLength); break;
    default: break;
  }
  // Added last, so if reading the file or opening the records raises, the number stays free.
  Files().emplace(fileNumber, std::move(f));
}

void Open(const OutputPath& path, OpenMode mode, int fileNumber) {
  if (mode != OpenMode::Output && mode != OpenMode::Append) {
    Raise(err::BadFileMode, ErrorText(err::BadFileMode) + ": " + path.Text());
  }
  RequireFree(fileNumber, path.Text());
  OpenFile f;
  f.mode = mode;
  f.path = path.System();
  f.name = path.Text();
  f.out = std::make_unique<Replacement>(path, mode == OpenMode::Append);
  Files().emplace(fileNumber, std::move(f));
}

void Close(int fileNumber) {
  auto it = Files().find(fileNumber);
  if (it == Files().end()) return;
  // The number is free again whatever the commit says.
  OpenFile f = std::move(it->second);
  Files().erase(it);
  Commit(f);
}

void CloseAll() {
  std::map<int, OpenFile> files = std::move(Files());
  // A moved-from map is valid but its content is unspecified; clearing it makes sure that every
  // number is free before the first commit.
  Files().clear();
  std::exception_ptr first;
  for (auto& [number, f] : files) {
    try {
      Commit(f);
    } catch (const Error&) {
      // The first error is held until the loop ends, so one failed commit does not keep the other
      // files from being put in place.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void Abandon(int fileNumber) { Files().erase(fileNumber); }

std::string WrittenContent(int fileNumber) { return Writable(fileNumber).out->Content(); }

// Reserves nothing: two calls without an Open between them return the same number.
int FreeFile() {
  for (int n = 1; n <= MaxFileNumber; ++n) {
    if (!Files().count(n)) return n;
  }
  Raise(67, "Too many files");
}

bool Eof(int fileNumber) {
  OpenFile& f = Lookup(fileNumber);
  switch (f.mode) {
    case OpenMode::Input: return f.pos >= f.data.size();
    case OpenMode::Random: return f.records->AtEnd();
    default: return true;
  }
}

Long LOF(int fileNumber) {
  OpenFile& f = Lookup(fileNumber);
  switch (f.mode) {
    case OpenMode::Input: return static_cast<Long>(f.data.size());
    case OpenMode::Random: return f.records->Length();
    default: return static_cast<Long>(f.out->Size());
  }
}

void PrintLine(int fileNumber, std::initializer_list<Item> items) {
  OpenFile& f = Writable(fileNumber);
  PrintItems(f, items);
  Emit(f, "\r\n");
}

void PrintTextLine(int fileNumber, std::string_view text) {
  OpenFile& f = Writable(fileNumber);
  // Goes past Emit and its search for the last line end; the column is known to be 0 after the CR
  // LF.
  f.out->Append(text);
  f.out->Append("\r\n");
  f.column = 0;
}

void PrintNoNewline(int fileNumber, std::initializer_list<Item> items) {
  PrintItems(Writable(fileNumber), items);
}

void Write(int fileNumber, std::initializer_list<Item> items) {
  OpenFile& f = Writable(fileNumber);
  // The line is built whole before Emit, so an item that raises leaves no partial line behind.
  std::string line;
  for (const Item& item : items) {
    // Comparing addresses finds the first item, so the loop must go by reference. An empty item
    // still gets its comma: 1, Empty, 2 gives "1,,2".
    if (&item != items.begin()) line += ',';
    line += item.WriteText();
  }
  Emit(f, line + "\r\n");
}

void Input(int fileNumber, std::string& value) { value = ReadField(fileNumber).text; }
// When the conversion raises, `value` is unchanged but the field has already been consumed.
void Input(int fileNumber, Integer& value) { value = CInt(ReadNumber(fileNumber)); }
void Input(int fileNumber, Long& value) { value = CLng(ReadNumber(fileNumber)); }
void Input(int fileNumber, Single& value) { value = CSng(ReadNumber(fileNumber)); }
void Input(int fileNumber, Double& value) { value = ReadNumber(fileNumber); }

void Input(int fileNumber, Date& value) {
  Field field = ReadField(fileNumber);
  std::string text = field.text;
  // The size test matters for a lone "#", which is both front and back and would make size() - 2
  // wrap round.
  if (text.size() >= 2 && text.front() == '#' && text.back() == '#') {
    text = text.substr(1, text.size() - 2);
  }
  if (text.empty()) {
    value = Date{};
    return;
  }
  int parts[6] = {};
  int count = 0;
  if (!ReadDateParts(text, parts, count)) {
    RaiseFileError(err::TypeMismatch, Readable(fileNumber).name);
  }
  // Time parts that were not in the text are still 0, so a plain date becomes midnight.
  value = DateTimeSerial(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

std::string LineInput(int fileNumber) {
  OpenFile& f = Readable(fileNumber);
  const std::string& d = f.data;
  f.lastRead = f.pos;
  if (f.pos >= d.size()) RaiseFileError(err::InputPastEnd, f.name);
  // Only LF ends a line here; a CR is dropped only as the last character before it, and a lone CR
  // inside stays in the text.
  std::size_t end = std::min(d.find('\n', f.pos), d.size());
  std::string line = d.substr(f.pos, end - f.pos);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  f.pos = std::min(end + 1, d.size());
  return line;
}

Long InputLine(int fileNumber) {
  const OpenFile& f = Readable(fileNumber);
  const auto upTo = f.data.begin() + static_cast<std::ptrdiff_t>(std::min(f.lastRead, f.data.size()));
  return static_cast<Long>(std::count(f.data.begin(), upTo, '\n')) + 1;
}

// The reference is good only until the number is closed or abandoned, which destroys the
// RecordFile.
RecordFile& Records(int fileNumber) {
  OpenFile& f = Lookup(fileNumber);
  if (f.mode != OpenMode::Random) RaiseFileError(err::BadFileMode, f.name);
  return *f.records;
}

std::string ReadAllText(std::string_view path) {
  const std::string real = ResolvePath(path);
  return ReadWhole(real, ProgramText(real));
}

// Uses no file number. If Append raises, Commit is never reached.
void WriteAllText(const OutputPath& path, std::string_view text) {
  Replacement file(path, false);
  file.Append(text);
  file.Commit();
}

}  // namespace vb
