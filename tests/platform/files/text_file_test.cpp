/*
 * Exercises numbered text files end to end: a test opens a path under a file number, writes or
 * reads through that number, and compares the exact bytes on disk or the values read back. The
 * table of open numbers is shared by the whole process, so a number must be closed before it is
 * opened again, and the fixture closes whatever a test leaves open. Paths to be written go through
 * vb::OutputPath and match letter case exactly, while plain paths are only for reading and match
 * in any case. Failures are checked by the VB error they raise.
 */
#include "platform/files/TextFile.h"

#include <string>

#include <gtest/gtest.h>

#include "files_fixture.h"

namespace {
using testing_files::ExpectVbError;
using testing_files::TempFolder;
using vb::Item;
using vb::OpenMode;

// Keeps one temporary folder per test and by habit uses number 1 for the file being written and
// number 2 for the one being read. The helpers rely on those numbers being free when they are
// called.
class TextFileTest : public ::testing::Test {
protected:
  // Runs before tmp is destroyed, so no file in the folder is still open at that point. Several
  // tests end with numbers still open, and without this the next test to open number 1 in the same
  // process would get FileAlreadyOpen.
  void TearDown() override { vb::CloseAll(); }

  // The bytes one Print or Write call puts into a fresh file.
  template <class Writer>
  std::string Written(Writer writer) {
    // The writer has to use number 1. Output mode empties out.txt, so a test can call Written many
    // times and each result holds just that call's bytes, with the print column back at the start.
    vb::Open(vb::OutputPath(tmp / "out.txt"), OpenMode::Output, 1);
    writer();
    // Closing comes before reading so that the file is complete on disk, and it frees number 1 for
    // the next call.
    vb::Close(1);
    return tmp.Read("out.txt");
  }
  // Leaves number 2 open for the test body and for TearDown to close, so a test can call this once
  // unless it closes number 2 itself.
  void OpenInput(std::string_view bytes) {
    tmp.Make("in.txt", bytes);
    vb::Open(tmp / "in.txt", OpenMode::Input, 2);
  }

  TempFolder tmp;
};

// Checks the text of single items without a file. Numbers here carry no surrounding spaces, unlike
// the Print forms further down, and a value below one drops its leading zero: 0.5 becomes .5.
TEST_F(TextFileTest, WriteForms) {
  struct Case {
    const char* what;
    Item item;
    const char* expected;
  };
  // A bool can be an Item directly, while the vb::True and vb::False flags go through AsBoolean to
  // come out as #TRUE# or #FALSE# and not as numbers. An empty item gives no characters at all,
  // which differs from empty text with its two quotes.
  const Case cases[] = {
      {"text in quotes", Item("a, b"), "\"a, b\""},
      {"empty text", Item(""), "\"\""},
      {"fixed text keeps its padding", Item(vb::FixedString<4>("ab")), "\"ab  \""},
      {"Integer", Item(vb::Integer(-3)), "-3"},
      {"Long", Item(vb::Long(70000)), "70000"},
      {"Single below one, no leading zero", Item(0.5f), ".5"},
      {"negative Single", Item(-2.5f), "-2.5"},
      {"Single keeps 7 digits", Item(1.0f / 3.0f), ".3333333"},
      {"Double keeps 15 digits", Item(1.0 / 3.0), ".333333333333333"},
      {"large Single", Item(1e10f), "1E+10"},
      {"Boolean true", Item(true), "#TRUE#"},
      {"Boolean flag false", vb::AsBoolean(vb::False), "#FALSE#"},
      {"Boolean flag true", vb::AsBoolean(vb::True), "#TRUE#"},
      {"date", Item(vb::DateSerial(2024, 1, 5)), "#2024-01-05#"},
      {"date and time", Item(vb::DateTimeSerial(2024, 1, 5, 13, 4, 5)), "#2024-01-05 13:04:05#"},
      {"empty item", Item::Empty(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.item.WriteText(), c.expected) << c.what;
}

// An empty item still takes its place between the separators, which is why two commas follow the
// first field. A call without items writes a bare line end.
TEST_F(TextFileTest, WriteSeparatesByCommasAndEndsTheLine) {
  EXPECT_EQ(Written([] { vb::Write(1, {"C:\\x", Item::Empty(), vb::Integer(4), 2.5f, true}); }),
            "\"C:\\x\",,4,2.5,#TRUE#\r\n");
  EXPECT_EQ(Written([] { vb::Write(1); }), "\r\n");
  // Comma is a print zone marker and has no Write form. Write puts in its own commas, so asking
  // for the marker's text raises InvalidCall.
  ExpectVbError(vb::err::InvalidCall, [] { vb::Comma.WriteText(); });
}

// Each Input call below takes exactly the fields of one Write line, in the same order. A line end
// separates fields just as a comma does, so one missing or extra variable would shift every later
// read.
TEST_F(TextFileTest, WriteThenInputRoundTrips) {
  const vb::Date day = vb::DateSerial(2024, 1, 5);
  const vb::Date stamp = vb::DateTimeSerial(2024, 12, 31, 23, 59, 58);
  vb::Open(vb::OutputPath(tmp / "Deflts.Dat"), OpenMode::Output, 1);
  // Write does not double inner quotes, so the first field lands on disk as "He said, "no"" and
  // cannot be read back whole. The degree text is two literals because a C after \xB0 would be
  // taken as another hex digit.
  vb::Write(1, {"He said, \"no\"", "", "  padded  ", "\xB0" "C"});
  vb::Write(1, {vb::Integer(-7), vb::Long(123456), 0.1f, 1e-7, -1.0 / 3.0});
  vb::Write(1, {vb::AsBoolean(vb::True), vb::AsBoolean(vb::False), Item::Empty(), Item::Empty()});
  vb::Write(1, {day, stamp});
  vb::Close(1);

  // The file was created as Deflts.Dat. Opening it in lower case shows that reading ignores letter
  // case.
  vb::Open(tmp / "deflts.dat", OpenMode::Input, 3);
  std::string quoted, empty, padded, degree;
  vb::Input(3, quoted, empty, padded, degree);
  EXPECT_EQ(quoted, "He said, ");  // a quote ends the text; the rest up to the comma is skipped
  EXPECT_EQ(empty, "");
  EXPECT_EQ(padded, "  padded  ");
  EXPECT_EQ(degree, "\xB0" "C");
  vb::Integer i = 0;
  vb::Long l = 0;
  vb::Single s = 0;
  vb::Double d1 = 0, d2 = 0;
  vb::Input(3, i, l, s, d1, d2);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(l, 123456);
  EXPECT_EQ(s, 0.1f);
  EXPECT_DOUBLE_EQ(d1, 1e-7);
  EXPECT_NEAR(d2, -1.0 / 3.0, 1e-15);  // 15 digits were written
  // The starting values differ from the expected ones, so a read that left a variable untouched
  // would fail the checks. The line holds #TRUE#,#FALSE#,, and its two empty fields must come back
  // as 0 and as empty text.
  vb::Boolean yes = 0, no = 5;
  vb::Single emptyNumber = 9;
  std::string emptyText = "x";
  vb::Input(3, yes, no, emptyNumber, emptyText);
  EXPECT_EQ(yes, vb::True);
  EXPECT_EQ(no, vb::False);
  EXPECT_EQ(emptyNumber, 0.0f);
  EXPECT_EQ(emptyText, "");
  vb::Date a, b;
  vb::Input(3, a, b);
  EXPECT_DOUBLE_EQ(a.serial, day.serial);
  // The serial counts days, so 1e-9 allows a difference of about 0.09 milliseconds, far below the
  // one-second resolution of the written text.
  EXPECT_NEAR(b.serial, stamp.serial, 1e-9);
  // The last Input also consumed the line end, so nothing is left. One more read must raise
  // InputPastEnd and not return an empty field.
  EXPECT_TRUE(vb::Eof(3));
  ExpectVbError(vb::err::InputPastEnd, [&] { vb::Input(3, emptyText); });
}

TEST_F(TextFileTest, InputTrimsBareFieldsAndAcceptsLineFeedsAlone) {
  // Traced field by field: 12 without its blanks, abc def with the inner blank kept, x with the
  // blanks after its closing quote skipped, 7 after a lone line feed, an empty field for the blank
  // line, and an empty field ended by the last comma.
  OpenInput("  12 ,\tabc def  ,\"x\"  \n7\r\n\n,");
  vb::Integer n = 0, seven = 0;
  // The question mark proves that the final empty field was really assigned.
  std::string text, quoted, blankLine, afterComma = "?";
  vb::Input(2, n, text, quoted, seven);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(text, "abc def");
  EXPECT_EQ(quoted, "x");
  EXPECT_EQ(seven, 7);
  vb::Input(2, blankLine, afterComma);
  EXPECT_EQ(blankLine, "");
  EXPECT_EQ(afterComma, "");
  EXPECT_TRUE(vb::Eof(2));
}

// Reading a number stops at the first character that cannot belong to it, so 2000WVDC gives 2000
// and the letters up to the comma are dropped. Rounding to Integer sends 2.5 to 2 and 3.5 to 4.
TEST_F(TextFileTest, InputOfNumbersReadsTheirLeadingNumber) {
  OpenInput("2000WVDC,-.5,2.5,3.5\r\n");
  vb::Long wvdc = 0;
  vb::Single half = 0;
  vb::Integer evenDown = 0, evenUp = 0;
  vb::Input(2, wvdc, half, evenDown, evenUp);
  EXPECT_EQ(wvdc, 2000);
  EXPECT_EQ(half, -0.5f);
  EXPECT_EQ(evenDown, 2);  // halves go to the even neighbour
  EXPECT_EQ(evenUp, 4);
}

// The # marks alone do not make a date; the text between them must convert. Numbers are more
// lenient, as the test above shows.
TEST_F(TextFileTest, InputOfABadDateRaisesTypeMismatch) {
  OpenInput("#soon#\r\n");
  vb::Date d;
  ExpectVbError(vb::err::TypeMismatch, [&] { vb::Input(2, d); });
}

// Commas and quotes are ordinary characters here, unlike in Input. Both \r\n and a lone \n end a
// line, and neither is returned.
TEST_F(TextFileTest, LineInputReadsLinesWithoutTheirEnds) {
  OpenInput("first, \"with\" commas\r\n\r\nunix\nlast");
  EXPECT_EQ(vb::LineInput(2), "first, \"with\" commas");
  EXPECT_EQ(vb::LineInput(2), "");
  EXPECT_EQ(vb::LineInput(2), "unix");
  // The last line has no line end, yet it still counts as unread data and is returned as a full
  // line before Eof turns true.
  EXPECT_FALSE(vb::Eof(2));
  EXPECT_EQ(vb::LineInput(2), "last");
  EXPECT_TRUE(vb::Eof(2));
  ExpectVbError(vb::err::InputPastEnd, [] { vb::LineInput(2); });
}

// A printed number has a trailing blank and, when it is not negative, a leading blank in place of
// the sign: 25 gives " 25 " and -55 gives "-55 ". Text and Booleans get no blanks, and Boolean
// true is True, not #TRUE#.
TEST_F(TextFileTest, PrintForms) {
  struct Case {
    const char* what;
    Item item;
    const char* expected;
  };
  const Case cases[] = {
      {"text as it is", Item(" a\xB5 "), " a\xB5 "},
      {"Integer", Item(vb::Integer(25)), " 25 "},
      {"negative Integer", Item(vb::Integer(-55)), "-55 "},
      {"Long", Item(vb::Long(100000)), " 100000 "},
      {"Single", Item(2.5f), " 2.5 "},
      {"Single below one", Item(0.25f), " .25 "},
      {"Single precision", Item(1.0f / 3.0f), " .3333333 "},
      {"Double precision", Item(1.0 / 3.0), " .333333333333333 "},
      {"Single exponent", Item(1.5e-7f), " 1.5E-07 "},
      {"Boolean", Item(true), "True"},
      {"empty item", Item::Empty(), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.item.PrintText(), c.expected) << c.what;
}

TEST_F(TextFileTest, PrintJoinsItemsAndEndsTheLine) {
  const vb::Integer temp = 25;
  const vb::Single bias = 0;
  // Items are joined with nothing between them. The double blanks come from "! Temp " followed by
  // " 25 ", and from "Bias @ " followed by " 0 ".
  EXPECT_EQ(Written([&] { vb::PrintLine(1, {"! Temp ", temp, "\xB0" "C, Bias @ ", bias, "Vdc"}); }),
            "! Temp  25 \xB0" "C, Bias @  0 Vdc\r\n");
  EXPECT_EQ(Written([] { vb::PrintLine(1); }), "\r\n");
}

// Print zones are 14 columns wide, so they start at columns 1, 15 and 29. After "a" a comma adds
// 13 blanks. After a text of exactly 14 characters the column is already 15, so the comma goes on
// to 29.
TEST_F(TextFileTest, PrintZones) {
  struct Case {
    const char* what;
    // An initializer_list does not own its elements. Brace-initialising it inside the cases array
    // keeps them alive as long as that array, so a Case must not be copied to somewhere that
    // outlives it.
    std::initializer_list<Item> items;
    std::string expected;
  };
  const std::string fourteen = "12345678901234";
  // Tab names an absolute column: after "ab", Tab(6) adds three blanks so that c stands in column
  // 6. After "abcdef" the next column is 7, so Tab(3) starts a new line and adds two blanks. Spc
  // simply adds the given number of blanks.
  const Case cases[] = {
      {"to the next zone", {"a", vb::Comma, "b"}, "a" + std::string(13, ' ') + "b"},
      {"a leading comma", {vb::Comma, "b"}, std::string(14, ' ') + "b"},
      {"a full zone moves on a whole zone", {fourteen, vb::Comma, "x"},
       fourteen + std::string(14, ' ') + "x"},
      {"two zones", {"a", vb::Comma, vb::Comma, "c"}, "a" + std::string(27, ' ') + "c"},
      {"numbers in zones", {vb::Integer(1), vb::Comma, -2.5f},
       " 1 " + std::string(11, ' ') + "-2.5 "},
      {"Tab to a column", {"ab", vb::Tab(6), "c"}, "ab   c"},
      {"Tab to the column reached", {"abcde", vb::Tab(6), "f"}, "abcdef"},
      {"Tab behind goes to the next line", {"abcdef", vb::Tab(3), "g"}, "abcdef\r\n  g"},
      {"Spc", {"a", vb::Spc(3), "b"}, "a   b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&] { vb::PrintLine(1, c.items); }), c.expected + "\r\n") << c.what;
  }
}

// The column is remembered per open file, across calls. "ab" plus a comma reaches column 15, the
// next call puts c there, and the following comma needs 13 blanks to reach column 29.
TEST_F(TextFileTest, PrintWithoutLineEndKeepsTheColumn) {
  EXPECT_EQ(Written([] {
              vb::PrintNoNewline(1, {"ab", vb::Comma});
              vb::PrintNoNewline(1, {"c"});
              vb::PrintLine(1, {vb::Comma, "d"});
              // A line break inside a text restarts the column count. Only the 4 characters of
              // "line" count, so the comma adds 10 blanks.
              vb::PrintLine(1, {"multi\r\nline", vb::Comma, "e"});
            }),
            "ab" + std::string(12, ' ') + "c" + std::string(13, ' ') + "d\r\n" + "multi\r\nline" +
                std::string(10, ' ') + "e\r\n");
}

// A line written whole is what PrintLine writes with the text as its one item: the same bytes,
// and the next print zone counted from the new line.
TEST_F(TextFileTest, PrintTextLineWritesWhatPrintLineWrites) {
  // The texts cover an empty line, a plain row of numbers, and a text with its own line break,
  // after which the column does not equal the text's length.
  for (const std::string text : {"", "1.0000E+02  1.5915E+04 -9.0000E+01", "ab\r\ncd"}) {
    const std::string expected = Written([&] {
      vb::PrintLine(1, {text});
      vb::PrintLine(1, {"x", vb::Comma, "y"});
    });
    EXPECT_EQ(Written([&] {
                vb::PrintTextLine(1, text);
                vb::PrintLine(1, {"x", vb::Comma, "y"});
              }),
              expected);
  }
}

// Append keeps the old bytes and continues behind them, also after a close and a second open,
// while Output drops them. Append on a missing file creates it, as Omits.TXT shows.
TEST_F(TextFileTest, OutputEmptiesAndAppendContinues) {
  tmp.Make("log.txt", "old\r\n");
  vb::Open(vb::OutputPath(tmp / "log.txt"), OpenMode::Append, 4);
  vb::Write(4, {"one"});
  vb::Close(4);
  vb::Open(vb::OutputPath(tmp / "log.txt"), OpenMode::Append, 4);
  vb::PrintLine(4, {"two"});
  vb::Close(4);
  EXPECT_EQ(tmp.Read("log.txt"), "old\r\n\"one\"\r\ntwo\r\n");
  // Another spelling is another file: it starts afresh and the first stays as it was.
  vb::Open(vb::OutputPath(tmp / "LOG.TXT"), OpenMode::Append, 4);
  vb::PrintLine(4, {"three"});
  vb::Close(4);
  // This needs a file system that tells LOG.TXT and log.txt apart; on one that ignores case the
  // two would be a single file.
  EXPECT_EQ(tmp.Read("LOG.TXT"), "three\r\n");
  EXPECT_EQ(tmp.Read("log.txt"), "old\r\n\"one\"\r\ntwo\r\n");
  vb::Open(vb::OutputPath(tmp / "log.txt"), OpenMode::Output, 4);
  vb::PrintLine(4, {"new"});
  vb::Close(4);
  EXPECT_EQ(tmp.Read("log.txt"), "new\r\n");
  vb::Open(vb::OutputPath(tmp / "Omits.TXT"), OpenMode::Append, 4);
  vb::PrintLine(4, {"created"});
  vb::Close(4);
  EXPECT_EQ(tmp.Read("Omits.TXT"), "created\r\n");
}

TEST_F(TextFileTest, AFileIsWrittenOnlyIntoTheFolderOfExactlyItsName) {
  // keep.txt is there only so that the folder CKTs exists.
  tmp.Make("CKTs/keep.txt");
  // Opening for Output and closing at once leaves an empty file. The backslash is taken as a
  // folder separator, as the check with a forward slash shows.
  vb::Open(vb::OutputPath(tmp / "CKTs\\Touchstone_Seed.Dat"), OpenMode::Output, 55);
  vb::Close(55);
  EXPECT_TRUE(std::filesystem::exists(tmp / "CKTs/Touchstone_Seed.Dat"));
  ExpectVbError(vb::err::PathNotFound, [&] {
    vb::Open(vb::OutputPath(tmp / "ckts\\Touchstone_Seed.Dat"), OpenMode::Output, 55);
  });
  // A path given as text is read whatever its case, and never opened to be written.
  vb::Open(tmp / "ckts/touchstone_seed.dat", OpenMode::Input, 55);
  vb::Close(55);
  // The spelling is exact and the file exists, so the refusal comes from the missing OutputPath
  // alone.
  ExpectVbError(vb::err::BadFileMode,
                [&] { vb::Open(tmp / "CKTs/Touchstone_Seed.Dat", OpenMode::Output, 55); });
}

// The failed opens all try number 1 or 0 and must not occupy the number. Opening exists.txt on
// number 1 afterwards succeeds only if that holds, and it then sets up the FileAlreadyOpen case.
TEST_F(TextFileTest, OpenErrors) {
  tmp.Make("exists.txt", "x");
  ExpectVbError(vb::err::FileNotFound,
                [&] { vb::Open(tmp / "missing.txt", OpenMode::Input, 1); });
  ExpectVbError(vb::err::PathNotFound, [&] { vb::Open(vb::OutputPath(tmp / "No/x.txt"), OpenMode::Output, 1); });
  // The path is the temporary folder itself, which exists but cannot be opened as a file.
  ExpectVbError(vb::err::PathFileAccess, [&] { vb::Open(vb::OutputPath(tmp.path()), OpenMode::Output, 1); });
  ExpectVbError(vb::err::BadFileNameOrNumber, [&] { vb::Open(vb::OutputPath(tmp / "x"), OpenMode::Output, 0); });
  vb::Open(tmp / "exists.txt", OpenMode::Input, 1);
  ExpectVbError(vb::err::FileAlreadyOpen, [&] { vb::Open(vb::OutputPath(tmp / "y.txt"), OpenMode::Output, 1); });
}

// Number 1 is open for reading, number 2 for writing, and 9 is not open. An unknown number gives
// BadFileNameOrNumber, a known one used in the wrong direction gives BadFileMode.
TEST_F(TextFileTest, WrongNumberOrModeErrors) {
  tmp.Make("in.txt", "x");
  vb::Open(tmp / "in.txt", OpenMode::Input, 1);
  vb::Open(vb::OutputPath(tmp / "out.txt"), OpenMode::Output, 2);
  std::string s;
  ExpectVbError(vb::err::BadFileNameOrNumber, [] { vb::PrintLine(9, {"x"}); });
  ExpectVbError(vb::err::BadFileNameOrNumber, [&] { vb::Input(9, s); });
  ExpectVbError(vb::err::BadFileMode, [] { vb::PrintLine(1, {"x"}); });
  ExpectVbError(vb::err::BadFileMode, [] { vb::PrintTextLine(1, "x"); });
  ExpectVbError(vb::err::BadFileNameOrNumber, [] { vb::PrintTextLine(9, "x"); });
  ExpectVbError(vb::err::BadFileMode, [] { vb::Write(1, {"x"}); });
  ExpectVbError(vb::err::BadFileMode, [&] { vb::Input(2, s); });
  ExpectVbError(vb::err::BadFileMode, [] { vb::LineInput(2); });
  ExpectVbError(vb::err::BadFileMode, [] { vb::Records(2); });
}

TEST_F(TextFileTest, FreeFileCloseAndLengths) {
  EXPECT_EQ(vb::FreeFile(), 1);
  vb::Open(vb::OutputPath(tmp / "a.txt"), OpenMode::Output, 1);
  vb::Open(vb::OutputPath(tmp / "b.txt"), OpenMode::Output, 3);
  // FreeFile returns the lowest number not in use, so with 1 and 3 open it is 2, not 4.
  EXPECT_EQ(vb::FreeFile(), 2);
  vb::PrintNoNewline(1, {"12345"});
  // The length includes the five characters just printed although the file is still open. Eof is
  // true for a file being written.
  EXPECT_EQ(vb::LOF(1), 5);
  EXPECT_TRUE(vb::Eof(1));
  vb::Close(7);  // not open: nothing happens
  vb::CloseAll();
  EXPECT_EQ(vb::FreeFile(), 1);
  EXPECT_EQ(tmp.Read("a.txt"), "12345");
  vb::Open(tmp / "a.txt", OpenMode::Input, 3);
  EXPECT_EQ(vb::LOF(3), 5);
  EXPECT_FALSE(vb::Eof(3));
}

TEST_F(TextFileTest, WholeFileHelpers) {
  // The explicit length 11 is needed because the text contains a zero byte; built from the literal
  // alone it would stop after 8 characters.
  vb::WriteAllText(vb::OutputPath(tmp / "Msg.rtf"), std::string("{\\rtf1 \xB5\0x}", 11));
  EXPECT_EQ(vb::ReadAllText(tmp / "MSG.RTF"), std::string("{\\rtf1 \xB5\0x}", 11));
  // The shorter text must replace the whole file, with no tail of the first one left behind.
  vb::WriteAllText(vb::OutputPath(tmp / "Msg.rtf"), "short");
  EXPECT_EQ(tmp.Read("Msg.rtf"), "short");
  ExpectVbError(vb::err::FileNotFound, [&] { vb::ReadAllText(tmp / "missing"); });
  ExpectVbError(vb::err::PathNotFound, [&] { vb::WriteAllText(vb::OutputPath(tmp / "No/x"), "x"); });
}

}  // namespace
