#pragma once
// Files opened by number, as the program's statements use them: sequential text written item by
// item (Print #, Write #) and read field by field or line by line (Input #, Line Input #), and
// record files under a number. Text is written byte for byte; every line ends with CR LF.
//
//   PrintLine(1, {"T ", TempC, "\xB0" "C"});                // Print #1, "T "; TempC; "°C"
//   PrintNoNewline(1, {Freq, Comma});                        // Print #1, Freq,
//   Write(55, {PN, "0", AsBoolean(Flag), Item::Empty(), 0}); // Write #55, PN, "0", Flag, , 0
//   Input(1, CerSaveDir, CerElemOrder);                      // Input #1, CerSaveDir, CerElemOrder
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files/OutputPath.h"
#include "platform/files/RecordFile.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/FixedString.h"
#include "platform/vb/Types.h"

namespace vb {

enum class OpenMode { Input, Output, Append, Random };

// A value or a placement in a Print # or Write # list. Values standing next to each other in a
// Print list are written one after another, as with ";" between them.
class Item {
public:
  enum class Kind { Text, Whole, Single, Double, Boolean, Date, Empty, Zone, Tab, Spc };

  Item(const char* text) : Item(Kind::Text, text) {}
  Item(std::string_view text) : Item(Kind::Text, text) {}
  Item(const std::string& text) : Item(Kind::Text, text) {}
  template <std::size_t N>
  Item(const FixedString<N>& text) : Item(Kind::Text, text.str()) {}
  Item(Integer x) : kind_(Kind::Whole), number_(x) {}
  Item(Long x) : kind_(Kind::Whole), number_(x) {}
  Item(Single x) : kind_(Kind::Single), number_(x) {}
  Item(Double x) : kind_(Kind::Double), number_(x) {}
  Item(bool b) : kind_(Kind::Boolean), number_(b ? -1 : 0) {}
  Item(Date d) : kind_(Kind::Date), number_(d.serial) {}

  // Nothing: Write # leaves the field empty between its commas.
  static Item Empty() { return Item(Kind::Empty, 0); }

  Kind kind() const { return kind_; }
  const std::string& text() const { return text_; }
  double number() const { return number_; }

  // The Print # form: numbers with a leading blank (or minus sign) and a trailing blank,
  // Booleans "True"/"False", texts as they are.
  std::string PrintText() const;
  // The Write # form: texts in double quotes, numbers bare (".5"), #TRUE#/#FALSE#,
  // #yyyy-mm-dd# or #yyyy-mm-dd hh:mm:ss#, nothing for an empty item.
  std::string WriteText() const;

  Item(Kind kind, double number) : kind_(kind), number_(number) {}

private:
  Item(Kind kind, std::string_view text) : kind_(kind), text_(text) {}
  Kind kind_;
  std::string text_;
  double number_ = 0.0;
};

// A Boolean variable (a 16-bit flag) as a Boolean item: written as #TRUE#/#FALSE#.
inline Item AsBoolean(Boolean b) { return Item(b != 0); }
// Print placements: "," (the next 14-column print zone), Tab(column) (1-based; a column left
// behind continues on the next line), Spc(count) blanks.
inline const Item Comma{Item::Kind::Zone, 0};
inline Item Tab(int column) { return Item(Item::Kind::Tab, column); }
inline Item Spc(int count) { return Item(Item::Kind::Spc, count); }

// Opens a file as number 1..511 to be read: Input needs it (else FileNotFound), Random opens a
// record file of the given record length; either is found whatever its letter case. A number
// already open raises FileAlreadyOpen. A file to be written is opened by its OutputPath (the
// overload below); Output or Append here raises BadFileMode.
void Open(std::string_view path, OpenMode mode, int fileNumber, Long recordLength = 128);
// Opens the file of exactly `path` as number 1..511 to be written: Output starts the file empty,
// Append continues it (or starts it). A missing folder raises PathNotFound, a file that may not
// be written PermissionDenied.
// Output, Append and record writes go to a new file beside the target, which takes the
// target's place when the number is closed: until then, and for ever if writing fails, the
// target stays as it was. A failed write (DiskFull, DeviceIO) is raised where it happens or at
// Close, which checks the final write and close of the file.
void Open(const OutputPath& path, OpenMode mode, int fileNumber);
// Closes the number, putting what was written in place (see Open); closing a number that is
// not open does nothing. An error of the final write is raised after the number is free.
void Close(int fileNumber);
// Closes every number, as Close; the first error is raised once all are closed.
void CloseAll();
// Closes the number without keeping anything written through it: the target stays as it was.
void Abandon(int fileNumber);
// What was written through the number (Output, Append) so far: the bytes Close would put in
// place now.
std::string WrittenContent(int fileNumber);

// Opens `path` as `fileNumber` (Output or Append), lets `write()` fill it and closes it. The
// file takes its target's place only when `write` returned and the close succeeded; when
// anything raises, the target stays as it was and the error goes on.
template <class Fn>
void WriteWholeFile(const OutputPath& path, int fileNumber, Fn write,
                    OpenMode mode = OpenMode::Output) {
  Open(path, mode, fileNumber);
  try {
    write();
  } catch (...) {
    Abandon(fileNumber);
    throw;
  }
  Close(fileNumber);
}
// The lowest free file number.
int FreeFile();
// Input: no more data. Random: the last read reached past the end. Output, Append: true.
bool Eof(int fileNumber);
// The file's length in bytes.
Long LOF(int fileNumber);

// Print #n, items  and  Print #n, items;  (see Item for the forms and placements).
void PrintLine(int fileNumber, std::initializer_list<Item> items = {});
void PrintNoNewline(int fileNumber, std::initializer_list<Item> items);
// Print #n, text: PrintLine with one text item, for a line built whole (no item list, no copy).
void PrintTextLine(int fileNumber, std::string_view text);
// Write #n, items: the items' Write forms separated by commas, then CR LF.
void Write(int fileNumber, std::initializer_list<Item> items = {});

// Input #n: the next comma-separated field. A quoted field loses its quotes and keeps its commas;
// a bare field runs to the next comma or line end, blanks around it removed. Numbers read an
// empty field as 0 and #TRUE#/#FALSE# as -1/0 (so Integer serves Boolean variables too); a date
// reads #yyyy-mm-dd# or #yyyy-mm-dd hh:mm:ss#. Reading at the end raises InputPastEnd.
void Input(int fileNumber, std::string& value);
void Input(int fileNumber, Integer& value);
void Input(int fileNumber, Long& value);
void Input(int fileNumber, Single& value);
void Input(int fileNumber, Double& value);
void Input(int fileNumber, Date& value);
template <class A, class B, class... Rest>
void Input(int fileNumber, A& a, B& b, Rest&... rest) {
  Input(fileNumber, a);
  Input(fileNumber, b, rest...);
}
// Line Input #n: the next line without its end (CR LF or LF); at the end raises InputPastEnd.
std::string LineInput(int fileNumber);
// The line (from 1) the last Input # or Line Input # read from, or tried to read past the end
// at: where a value that could not be read stands.
Long InputLine(int fileNumber);

// The record file open as that number (OpenMode::Random).
RecordFile& Records(int fileNumber);

// A whole file as bytes (FileNotFound when missing); writing replaces the file, whole or not
// at all (see Open).
std::string ReadAllText(std::string_view path);
void WriteAllText(const OutputPath& path, std::string_view text);

}  // namespace vb
