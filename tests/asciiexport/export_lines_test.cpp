// The exact text of the export's lines: header lines, column titles of both writers, block
// lines and the edges of the rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Spice_Qov_VB.h"
#include "export_fixture.h"
#include "platform/vb/Vb.h"

namespace lunor::exporttest {
namespace {

// Calls the export window's writers directly, one or two at a time, and compares what they write
// with literal text. Written opens file number 1, runs the writer, closes the file and hands back
// its lines through LinesOf, which also insists on CR LF. The writers take their input from global
// curve and slot variables and from the window's boxes, so a test sets these first and then
// writes. That state carries over from one case to the next within a test.
class ExportLines : public ExportTest {
protected:
  // The lines a writer puts into export file 1.
  std::vector<std::string> Written(const std::function<void()>& write) {
    const fs::path path = folder_ / "lines.txt";
    // Output mode starts the file empty, so repeated calls within one test can share the same
    // name.
    vb::Open(vb::OutputPath(path.string()), vb::OpenMode::Output, 1);
    write();
    // Closing comes before reading; otherwise buffered text could still be missing from the file.
    vb::Close(1);
    return LinesOf(path);
  }
  // In the title cases, modes 0 and 2 give the columns of one slot, 3 groups the columns by slot
  // and 4 groups them by element.
  void Mode(Integer mode) { ascii().optMult(mode).SetValue(true); }
};

TEST_F(ExportLines, HeaderLines) {
  // temps and biases need one entry for each slot from 1 to slots, because the loop reads them at
  // p - 1.
  struct Case {
    const char* what;
    Integer slots, multi, mode, selected;
    bool combined;
    std::vector<Integer> temps;
    std::vector<float> biases;
    std::vector<std::string> lines;
  };
  // Numbers keep a place for the sign: 25 is written as " 25 " and -55 as "-55 ". With multi 1, 2
  // or 4 the part, temperature or bias line lists every slot, but mode 2 shows just the selected
  // slot's value, such as 2.5 for slot 2.
  const Case cases[] = {
      {"one part",
       1, 0, 4, 1, false, {25}, {0},
       {"Version 1.0.0  -- Lunor Spice Data Calculated", "Part Type : \tP1", "Amb. Temp: \t 25 ",
        "DC Bias : \t 0 "}},
      {"three parts, combined, by piece",
       3, 1, 3, 1, true, {25, 25, 25}, {0, 0, 0},
       {"Version 1.0.0  -- Lunor Spice Data Calculated",
        "Multiple Part Types: \t#0 Combined ,\t#1 P1\t#2 P2\t#3 P3", "Amb. Temp: \t 25 ",
        "DC Bias : \t 0 "}},
      {"three temperatures, by element",
       3, 2, 4, 1, false, {25, 85, 125}, {0, 0, 0},
       {"Version 1.0.0  -- Lunor Spice Data Calculated", "Part Type : \tP1",
        "Mult. Amb. Temps: \t#1  25 \t#2  85 \t#3  125 ", "DC Bias : \t 0 "}},
      {"two bias levels, by piece",
       2, 4, 3, 1, false, {-55, -55}, {0, 2.5f},
       {"Version 1.0.0  -- Lunor Spice Data Calculated", "Part Type : \tP1",
        "Amb. Temp: \t-55 ", "DC Bias : \t#1  0 \t#2  2.5 "}},
      {"two bias levels, only slot 2",
       2, 4, 2, 2, false, {25, 25}, {0, 2.5f},
       {"Version 1.0.0  -- Lunor Spice Data Calculated", "Part Type : \tP2", "Amb. Temp: \t 25 ",
        "DC Bias : \t 2.5 "}},
      {"three temperatures, only slot 3",
       3, 2, 2, 3, false, {25, 85, 125}, {0, 0, 0},
       {"Version 1.0.0  -- Lunor Spice Data Calculated", "Part Type : \tP3",
        "Amb. Temp: \t 125 ", "DC Bias : \t 0 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PieceCount = c.slots;
    MultiPlotMode = c.multi;
    CombineZ = c.combined ? vb::True : vb::False;
    Pc = PcSel = c.selected;
    for (Integer p = 1; p <= c.slots; ++p) {
      PN(p) = "P" + std::to_string(p);
      TempC(p) = c.temps[p - 1];
      BiasV(p) = c.biases[p - 1];
    }
    Mode(c.mode);
    // Boxes 0 to 3 bring the four header lines; boxes 4 (block lines) and 5 (column titles) are
    // cleared by the same call.
    Headers({0, 1, 2, 3});
    EXPECT_EQ(Written([&] { ascii().PrintHeaders(); }), c.lines);
  }
  Headers({});
  EXPECT_TRUE(Written([&] { ascii().PrintHeaders(); }).empty());
}

TEST_F(ExportLines, ColumnTitles) {
  struct Case {
    const char* what;
    std::string plot;
    Integer mode, slots;
    bool combined;
    std::vector<Integer> boxes;
    const char* delim;  // "" for fixed fields of width 11
    std::string line;
  };
  const std::string F = "Freq(Hz)   ";  // the first title in an 11-character field
  // The spellings differ by writer and are part of the expected text: by slot it is "# 1 L", by
  // element "#1 L". Fixed titles are padded or cut to 11 characters, so "Comb S11_Mag" loses its
  // last letter and "Susceptance", exactly 11 long, runs into the next title. Boxes 11 and 12 give
  // two columns each. Time plots use only boxes 0 and 1.
  const Case cases[] = {
      {"single", "ZR", 2, 2, false, {0, 1}, ",", "Freq(Hz) ,Z,R"},
      {"by piece, combined", "ZR", 3, 2, true, {0, 1}, ",",
       "Freq(Hz) ,Comb Z,Comb R,#1 Z,#1 R,#2 Z,#2 R"},
      {"by element", "ZR", 4, 2, false, {0, 1}, ",", "Freq(Hz) ,#1 Z,#2 Z,#1 R,#2 R"},
      {"no element", "ZR", 2, 2, false, {}, ",", "Freq(Hz) "},
      {"tab", "CL", 0, 2, false, {0, 1}, "\t", "Freq(Hz) \tZ\tR"},
      {"single, every box", "ZR", 2, 1, false, {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15},
       ",", "Freq(Hz) ,Z,R,X,(Deg),Meas-C,Act-C,L,ARMS,VRMS,S11_Mag,S11_Ang,S21_Mag,S21_Ang,B,G,Y"},
      {"by piece, spellings", "ZR", 3, 1, true, {4, 5, 7, 9, 10, 12}, ",",
       "Freq(Hz) ,#1 Rad,#1 Mes-C,# 1 L,#1 ARMS,#1 VRMS,#1 S21_Mag,#1 S21_Ang"},
      {"by piece, combined spellings", "ZR", 3, 2, true, {5, 7, 9}, ",",
       "Freq(Hz) ,Comb Mes-C,Comb L,Comb ARMS,#1 Mes-C,# 1 L,#1 ARMS,#2 Mes-C,# 2 L,#2 ARMS"},
      {"by element, spellings", "ZR", 4, 2, true, {5, 8, 9, 10, 11}, ",",
       "Freq(Hz) ,Comb Mes-C,#1 Mes-C,#2 Mes-C,Comb Ind,#1 L,#2 L,Comb Arms,#1 Arms,#2 Arms,"
       "Comb Vrms,#1 Vrms,#2 Vrms,Comb S11_Mag,Comb S11_Ang,#1 S11_Mag,#1 S11_Ang,#2 S11_Mag,"
       "#2 S11_Ang"},
      {"time, every box", "Dv", 2, 1, false, {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15},
       ",", "Time(S) ,VA/s,C-dt"},
      {"time, by element", "Dc", 4, 2, true, {0, 1}, ",",
       "Time(S) ,Comb0 VA/s,#1 VA/s,#2 VA/s,Comb0 C-dt,#1 C-dt,#2 C-dt"},
      {"ten slots", "ZR", 3, 10, false, {0}, ",",
       "Freq(Hz) ,#1 Z,#2 Z,#3 Z,#4 Z,#5 Z,#6 Z,#7 Z,#8 Z,#9 Z,#10 Z"},
      {"fixed, single", "ZR", 2, 1, false, {0, 11}, "",
       F + "Impedance  S11_Mag    S11_Ang    "},
      {"fixed, single words", "ZR", 2, 1, false, {1, 4, 6, 7, 13, 14, 15}, "",
       F + "Resistance Phase(Rad) Actual-C   Inductance SusceptanceConductanceAdmitance  "},
      {"fixed, by piece", "ZR", 3, 2, true, {7, 11}, "",
       F + "Comb Ind   Comb S11_MaComb S11_An# 1 Ind    #1 S11_Mag #1 S11_Ang # 2 Ind    "
           "#2 S11_Mag #2 S11_Ang "},
      {"fixed, by element", "ZR", 4, 1, true, {5, 8, 11}, "",
       F + "#1 Mes-C   #1 Ind     #1 S11M    #1 S11A    "},
      {"fixed, by element, combined", "ZR", 4, 2, true, {5, 12}, "",
       F + "Comb Mes-c #1 Mes-C   #2 Mes-C   Comb S21_MaComb S21_An#1 S21M    #1 S21A    "
           "#2 S21M    #2 S21A    "},
      {"fixed, time by element", "Dv", 4, 2, true, {0, 1}, "",
       "Time(S)    Comb VA/s  #1 VA/s    #2 VA/s    Comb C-dt  #1 C-dt    #2 C-dt    [Len=11]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlotType = c.plot;
    PieceCount = c.slots;
    PcSel = 1;
    CombineZ = c.combined ? vb::True : vb::False;
    Mode(c.mode);
    Headers({5});
    // Both boxes of a pair can stand ticked only from a stored mask; the boxes as the window
    // holds them otherwise.
    LoadingOn();
    Elements(c.boxes);
    LoadingOff();
    ascii().FieldDelim = c.delim;
    // Comparing with a list of one line also fails if the writer adds a second line or none.
    EXPECT_EQ(Written([&] {
                if (*c.delim) {
                  ascii().PrintHeaders_Delimited();
                } else {
                  ascii().PrintHeaders_Spaced();
                }
              }),
              std::vector<std::string>{c.line});
  }
  // Not ticked: no line at all, from either writer.
  Headers({});
  EXPECT_TRUE(Written([&] {
                ascii().PrintHeaders_Delimited();
                ascii().PrintHeaders_Spaced();
              }).empty());
}

TEST_F(ExportLines, PairsGiveOneColumn) {
  ThreeParts();
  PieceCount = 1;
  Mode(2);
  Headers({4, 5});
  LoadingOn();
  Elements({3, 4, 7, 8});  // a stored mask can tick both of a pair
  LoadingOff();
  ascii().FieldDelim = ",";
  // The titles go first, so lines[0] is the title line, lines[1] the "<DATA>" line from box 4 and
  // lines[2] the first row.
  const auto lines = Written([&] {
    ascii().PrintHeaders_Delimited();
    ascii().DataDelim();
  });
  EXPECT_EQ(lines[0], "Freq(Hz) ,(Deg),L");
  // Frequency, angle and inductance make three. Slot 1 is capacitive at point 0, but an empty last
  // field still counts because its separator stays.
  EXPECT_EQ(Fields(lines[2], {",", 0}).size(), 3u);
}

TEST_F(ExportLines, BlockLines) {
  ThreeParts();
  TempC(1) = 25;
  BiasV(1) = 0;
  Headers({4});
  Elements({0});
  ascii().FieldDelim = ",";
  const auto first = [&](const std::function<void()>& write) { return Written(write).front(); };
  PieceCount = 1;
  // The literal is split after \xB0 because C is a hex digit and would otherwise be read as part
  // of the escape. DataDelim writes one blank before the bias, DataSpace below writes two.
  EXPECT_EQ(first([&] { ascii().DataDelim(); }), "<DATA> C0805C103K5RAC,  25 \xB0" "C , 0  VDC");
  EXPECT_EQ(first([&] { ascii().DataSpace(); }), "<DATA> C0805C103K5RAC,  25 \xB0" "C ,  0  VDC");
  EXPECT_EQ(first([&] { ascii().DataDelim_ColumnsByPc(); }),
            "<DATA> C0805C103K5RAC,  25 \xB0" "C , 0  VDC");
  PieceCount = 3;
  // With several slots in one block, the line leaves out what differs between them: the part
  // number for 1, the temperature for 2, the bias for 4.
  const struct {
    Integer multi;
    std::string line;
  } cases[] = {{1, "<DATA>  25 \xB0" "C , 0  VDC"},
               {2, "<DATA> C0805C103K5RAC,  0  VDC"},
               {4, "<DATA> C0805C103K5RAC,  25 \xB0" "C ,"}};
  for (const auto& c : cases) {
    MultiPlotMode = c.multi;
    // The previous case left Pc one past the last slot, at 4 for three slots, so it is set back
    // before each write.
    Pc = PcSel;
    EXPECT_EQ(first([&] { ascii().DataSpace_ColumnsByElem(); }), c.line) << c.multi;
    EXPECT_EQ(Pc, PieceCount + 1) << "the writers count slots in Pc";
  }
  // Slot 0 as a block's slot: its own part number.
  Pc = 0;
  EXPECT_EQ(first([&] { ascii().DataDelim(); }).rfind("<DATA> Combined,", 0), 0u);
  // No markers: neither line.
  Headers({});
  Pc = 1;
  // Rows hold just numbers and separators, so a search for '<' catches both "<DATA>" and "<END>".
  for (const auto& line : Written([&] { ascii().DataDelim(); })) {
    EXPECT_EQ(line.find('<'), std::string::npos) << line;
  }
}

TEST_F(ExportLines, DelimitedRowEdges) {
  ThreeParts();
  PieceCount = 2;
  Headers({});
  // A separator of three characters: cut off the end of every row.
  Elements({0, 1});
  ascii().FieldDelim = "<->";
  for (const std::string& row : Written([&] { ascii().DataDelim_ColumnsByElem(); })) {
    EXPECT_NE(row.substr(row.size() - 3), "<->") << row;
    // Five fields are the frequency plus two elements for each of two slots.
    EXPECT_EQ(Fields(row, {"<->", 0}).size(), 5u) << row;
  }
  // An empty inductance field at the end of a row leaves the row ending with the separator.
  Elements({0, 8});
  ascii().FieldDelim = ",";
  // By slot, the first row is frequency, Z1, L1, Z2, L2. Reactance at point 0 is -15.375 for slot
  // 1 and -19.125 for slot 2, so both L fields are empty, giving ",," inside and "," at the end.
  // At point 40 slot 2 has 10.875, so its L is filled.
  const auto rows = Written([&] { ascii().DataDelim_ColumnsByPc(); });
  EXPECT_EQ(rows.front().back(), ',');                      // slot 2 capacitive at point 0
  EXPECT_NE(rows.front().find(",,"), std::string::npos);    // slot 1 too
  EXPECT_NE(rows.back().back(), ',');                       // inductive at the last point
  // The one-slot writer: the separator and one blank.
  const auto one = Written([&] {
    // The writer above has used Pc as its slot counter, while DataDelim takes its slot from Pc.
    Pc = 1;
    ascii().DataDelim();
  });
  EXPECT_EQ(one.front().substr(one.front().size() - 2), ", ");
  // No element: the frequency alone in print form.
  Elements({});
  Pc = 1;
  // Point 0 is 10^2 = 100 Hz; the leading blank is the sign's place, and no separator follows
  // because no field does.
  EXPECT_EQ(Written([&] { ascii().DataDelim(); }).front(), " 100 ");
}

}  // namespace
}  // namespace lunor::exporttest
