// The Cadence seed run's walk over Touchstone part lists of the whole catalogue's styles: a
// library pass keeps the dielectric mask of its first style, and each style takes the lines of
// its own block of the list. The device and DCL files are read back and held against the list,
// read by Python's csv module.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "batch/CadenceFiles.h"
#include "shipped_list_fixture.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

class CadenceSeedWalkTest : public ShippedListTest {
protected:
  // A Touchstone run from the source (0 the workbook, 1 the data files) over the styles at the
  // temperature, the Film box ticked, keeping its list; its messages answered as they come.
  void TouchstoneAt(vb::Integer source, const std::set<std::string>& styles,
                    const std::string& temperature) {
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    if (w.chkType(2).Value() != vb::vbChecked) w.chkType(2).UserClick();
    ChooseSource(source);
    w.cmdTouchstone.UserClick();
    // The mode's button enables the workbook source.
    if (!w.optSource(source).Value()) ChooseSource(source);
    ASSERT_TRUE(w.optSource(source).Value());
    w.chkTouchstone.SetValue(vb::vbChecked);
    w.chkIgnoreFile.SetValue(vb::vbChecked);
    w.txtTemp.SetText(temperature);
    SelectOnly(styles);
    w.cmdGo.UserClick();
  }
};

// The device files a seed run wrote, in its folder and its HiTemp and HiVolt folders.
std::set<std::string> SeedDevices(const std::string& run) {
  std::set<std::string> out;
  for (const std::string& sub : {std::string(""), std::string("HiTemp/"), std::string("HiVolt/")}) {
    for (const std::string& f : FilesIn(run + sub)) {
      if (f.size() > 4 && f.substr(f.size() - 4) == ".txt") out.insert(f);
    }
  }
  return out;
}

// A pass's dielectric mask is that of its first style: the film pass that follows the chips
// keeps it (PPS shares the X7R box, paper the X8L box, PEN the C0G box), so with X7R unticked no
// QBT part gets files, as no X7R chip does.
TEST_F(CadenceSeedWalkTest, TheFilmPassKeepsTheMaskOfTheChipPass) {
  TouchstoneSeed({"C0402", "ZEX", "QBT", "UEK718"});
  const auto list = ListByPart("Touchstone_Seed.Dat");
  const std::string run = Ckts() + "Cadence/Seed/";
  // The box of each listed part's dielectric, by the part number.
  auto box = [](const std::string& pn) {
    if (vb::Like(pn, "ZEX*")) return 0;
    if (vb::Like(pn, "QBT*")) return 2;
    if (vb::Like(pn, "UEK*")) return 3;
    const std::string letters = "GPRNHVU";
    return static_cast<int>(letters.find(pn[11]));
  };
  for (const int cleared : {-1, 2}) {
    for (const std::string& f : SeedDevices(run)) fs::remove(run + f);
    fs::remove_all(run + "HiTemp");
    fs::remove_all(run + "HiVolt");
    frmExcelForm& w = CadenceMode(1);
    SelectOnly({"C0402", "ZEX", "QBT", "UEK718"});
    if (cleared >= 0) w.chkDiel(static_cast<vb::Integer>(cleared)).UserClick();
    w.cmdGo.UserClick();
    std::set<std::string> expected;
    std::size_t qbt = 0;
    for (const auto& [pn, items] : list) {
      ASSERT_GE(box(pn), 0) << pn;
      if (box(pn) == cleared || items[1] == "--No File--") continue;
      expected.insert(vb::LCase(pn) + ".txt");
      qbt += vb::Like(pn, "QBT*") ? 1 : 0;
    }
    EXPECT_EQ(SeedDevices(run), expected) << "box " << cleared << " unticked";
    EXPECT_EQ(qbt > 0, cleared != 2);
  }
}

// Each selected style whose lines with a model the list holds gets its files, whatever lines
// stand before them: at 200 degC every UEX line fails and the paper lines follow them (the walk
// passed them, and the paper style, before), at 150 and 25 degC they are made; a style not
// selected between two that are is passed; from the workbook the same.
TEST_F(CadenceSeedWalkTest, EverySelectedStyleWhoseLinesTheListHoldsGetsItsFiles) {
  const std::set<std::string> films = {"YEX", "UEX", "UEK718"};
  struct Case {
    vb::Integer source;
    const char* temperature;
    std::set<std::string> listed, run;  // the styles of the Touchstone run, of the Cadence run
  };
  const Case cases[] = {{1, "200", films, films},
                        {1, "150", films, films},
                        {1, "25", films, films},
                        {1, "200", {"UEK718"}, {"UEK718"}},
                        {1, "25", films, {"YEX", "UEK718"}},
                        {1, "200", films, {"UEX", "UEK718"}},
                        {0, "200", films, films}};
  for (const Case& c : cases) {
    std::string named;
    for (const std::string& s : c.run) named += s + " ";
    SCOPED_TRACE(std::string(c.source ? "seed" : "part list") + " at " + c.temperature + ": " + named);
    const std::string run = Ckts() + "Cadence/" + (c.source ? "Seed/" : "PartList/");
    fs::create_directories(run);
    for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
    TouchstoneAt(c.source, c.listed, c.temperature);
    std::set<std::string> expected, styles;
    std::size_t failedUex = 0;
    for (const auto& [pn, items] : ListByPart(c.source ? "Touchstone_Seed.Dat" : "Touchstone_PartList.Dat")) {
      const bool model = items[1] != "--No File--" && !items[4].empty();
      failedUex += vb::Like(pn, "UEX*") && !model ? 1 : 0;
      for (const std::string& style : c.run) {
        if (model && vb::Like(pn, StylePattern(style))) {
          expected.insert(vb::LCase(pn) + ".txt");
          styles.insert(style);
        }
      }
    }
    if (std::string(c.temperature) == "200" && c.listed == films) {
      EXPECT_GT(failedUex, 0u) << "the UEX lines fail";
      EXPECT_TRUE(styles.count("UEK718")) << "the paper lines are made";
    }
    ASSERT_FALSE(expected.empty());
    frmExcelForm& w = CadenceMode(c.source);
    SelectOnly(c.run);
    std::vector<std::string> said;
    {
      vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
      w.cmdGo.UserClick();
      for (const auto& entry : answering.Log()) said.push_back(entry.text);
    }
    EXPECT_EQ(SeedDevices(run), expected);
    // Each style's parts are in the DCL lists, the paper style's in its own.
    std::string dcls;
    for (const std::string& f : FilesIn(run)) {
      if (f.size() > 4 && f.substr(f.size() - 4) == ".dcl") dcls += vb::ReadAllText(run + f);
    }
    for (const std::string& f : expected) {
      EXPECT_NE(dcls.find("\r\n" + f.substr(0, f.size() - 4) + "\r\n"), std::string::npos) << f;
    }
    EXPECT_EQ(styles.count("UEK718") != 0, fs::exists(run + "cap_lunor_film_paper_uek.dml"));
    for (const std::string& text : said) {
      EXPECT_EQ(text.find("got no Cadence files"), std::string::npos) << text;
    }
  }
}

// Every file the runs write over the whole catalogue and the whole sample workbook is recorded as
// the run's own, of the library it belongs to (a device file of the library whose DCL list names
// it, a DCL list and DML library of their own), at the list's condition, and read back so by an
// independent reader; the same run again makes every file again and has nothing of an earlier
// run to remove or name.
TEST_F(CadenceSeedWalkTest, EveryFileOfTheRunsIsRecordedAsItsLibrarysOwn) {
  for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
    SCOPED_TRACE(source ? "from the data files" : "from the workbook");
    frmExcelForm& touchstone = OnTheWorkbook(&frmExcelForm::cmdTouchstone);
    ChooseSource(source);
    for (vb::Integer i = 0; i < touchstone.lstLibrary.ListCount(); ++i) {
      touchstone.lstLibrary.SetSelected(i, true);
    }
    touchstone.chkTouchstone.SetValue(vb::vbChecked);
    {
      vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
      touchstone.cmdGo.UserClick();
    }
    const std::string run = Ckts() + "Cadence/" + (source ? "Seed/" : "PartList/");
    const std::string record = Ckts() + "Cadence/Cadence_Written.Dat";
    std::map<std::string, std::vector<std::string>> recorded;  // by path under the run folder
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "the first run" : "the same run again");
      frmExcelForm& w = CadenceMode(source);
      for (vb::Integer i = 0; i < w.lstLibrary.ListCount(); ++i) w.lstLibrary.SetSelected(i, true);
      w.chkIgnoreFile.SetValue(vb::vbChecked);
      std::string said;
      {
        vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
        w.cmdGo.UserClick();
        for (const auto& s : answering.Log()) said += s.text + "\n";
      }
      EXPECT_EQ(said.find("of an earlier run under this run's names"), std::string::npos) << said;
      EXPECT_EQ(said.find("left alone"), std::string::npos) << said;
      recorded.clear();
      for (const std::vector<std::string>& row : CsvRows(record)) {
        ASSERT_EQ(row.size(), 9u);
        // The record of the mode holds the other source's files too, in their folder, named
        // under the program folder.
        const std::string under = UnderProgram(run);
        if (row[1].compare(0, under.size(), under) != 0) continue;
        recorded[row[1].substr(under.size()) + row[2]] = row;
      }
      std::size_t files = 0, devices = 0;
      for (const std::string sub : {"", "HiVolt/", "HiTemp/"}) {
        for (const std::string& f : FilesIn(run + sub)) {
          ++files;
          const std::string path = sub + f;
          ASSERT_TRUE(recorded.count(path)) << path << " is not recorded";
          const std::vector<std::string>& row = recorded.at(path);
          EXPECT_EQ(std::stoll(row[6]), static_cast<long long>(fs::file_size(run + path))) << path;
          // Recorded at the list's condition, 25 degC and 0 V.
          EXPECT_EQ(row[4], "25") << path;
          EXPECT_EQ(row[5], "0") << path;
          if (f.size() > 4 && f.substr(f.size() - 4) == ".dml") {
            EXPECT_EQ(row[3], path);
            const auto parts = DclListLines(run + path.substr(0, path.size() - 4) + ".dcl");
            ASSERT_TRUE(parts.has_value()) << path;
            EXPECT_EQ(recorded.at(path.substr(0, path.size() - 4) + ".dcl")[3], path);
            for (const std::string& part : *parts) {
              ++devices;
              ASSERT_TRUE(recorded.count(sub + part + ".txt")) << part << " of " << path;
              EXPECT_EQ(recorded.at(sub + part + ".txt")[3], path) << part;
            }
          }
        }
      }
      EXPECT_EQ(recorded.size(), files);
      EXPECT_GT(files, 20u);
      EXPECT_GT(devices, source ? 1000u : 50u);
    }
  }
}

// Every line with a model that a Touchstone run writes over the whole catalogue and the whole
// sample workbook, at 25 and at 200 degC, is one whose values the Cadence and Linear runs take
// (no line of the program's own is ever taken for a damaged one), and a Linear run of each list
// names no damaged line.
TEST_F(CadenceSeedWalkTest, NoLineARunWritesIsTakenForADamagedOne) {
  for (const char* temperature : {"25", "200"}) {
    for (const vb::Integer source : {vb::Integer{1}, vb::Integer{0}}) {
      SCOPED_TRACE(std::string(source ? "from the data files at " : "from the workbook at ") +
                   temperature);
      frmExcelForm& touchstone = OnTheWorkbook(&frmExcelForm::cmdTouchstone);
      ChooseSource(source);
      for (vb::Integer i = 0; i < touchstone.lstLibrary.ListCount(); ++i) {
        touchstone.lstLibrary.SetSelected(i, true);
      }
      touchstone.chkTouchstone.SetValue(vb::vbChecked);
      touchstone.txtTemp.SetText(temperature);
      {
        vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
        touchstone.cmdGo.UserClick();
      }
      std::size_t modelled = 0;
      for (const std::vector<std::string>& row :
           CsvRows(Ckts() + (source ? kSeedListName : kPartListListName))) {
        ListRecord rec{row};
        rec.items.resize(16);
        if (!rec.HasModel()) continue;
        ++modelled;
        EXPECT_EQ(rec.Damage(), "") << row[0];
      }
      EXPECT_GT(modelled, source ? 1000u : 50u);
      frmExcelForm& linear = OnTheWorkbook(&frmExcelForm::cmdLinear);
      ChooseSource(source);
      std::string said;
      {
        vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
        linear.cmdGo.UserClick();
        for (const auto& m : answering.Log()) said += m.text + "\n";
      }
      EXPECT_EQ(said.find("no number"), std::string::npos) << said;
    }
  }
}

// Touchstone and Cadence runs from the data files at 25 degC, then again at 200 degC, over the
// paper style, two PPS film styles and a polymer tantalum style (whose Cadence walk ends the
// run): every file of the first Cadence run that the second does not make again (the PPS
// libraries with their lists and device files among them) is removed and named with Overwrite
// ticked, or kept and named with it clear, each with the condition it was made at.
TEST_F(CadenceSeedWalkTest, EveryFileOfAnEarlierTemperatureIsNamedWhateverStylesWereChosen) {
  const std::set<std::string> styles = {"UEK718", "UEJ", "UIX", "W675"};
  const std::string run = Ckts() + "Cadence/Seed/";
  for (const bool overwrite : {true, false}) {
    SCOPED_TRACE(overwrite ? "Overwrite ticked" : "Overwrite clear");
    for (const std::string& f : AllFilesBelow(run)) fs::remove(run + f);
    const auto touchstoneAt = [&](const char* temperature) {
      frmExcelForm& w = OpenWindow();
      w.chkType(2).SetValue(vb::vbChecked);
      w.chkType(3).SetValue(vb::vbChecked);
      ChooseSource(1);
      w.cmdTouchstone.UserClick();
      w.chkTouchstone.SetValue(vb::vbChecked);
      w.txtTemp.SetText(temperature);
      SelectOnly(styles);
      vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
      w.cmdGo.UserClick();
    };
    const auto cadence = [&](bool tick) {
      frmExcelForm& w = CadenceMode(1);
      for (vb::Integer j = 0; j <= 6; ++j) w.chkDiel(j).SetValue(vb::vbChecked);
      w.chkIgnoreFile.SetValue(tick ? vb::vbChecked : vb::vbUnchecked);
      SelectOnly(styles);
      std::string said;
      vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
      w.cmdGo.UserClick();
      for (const auto& m : answering.Log()) said += m.text + "\n";
      return said;
    };
    touchstoneAt("25");
    cadence(true);
    const std::map<std::string, std::string> first = FilesWithBytesBelow(run);
    bool pps = false;
    for (const auto& [name, bytes] : first) pps = pps || name.find("_pps_") != std::string::npos;
    ASSERT_TRUE(pps) << "the first run made PPS libraries";
    touchstoneAt("200");
    const std::string logPath = Ckts() + "Cadence/Cadence_Seed_Earlier_Files.TXT";
    const std::size_t logged = fs::exists(logPath) ? fs::file_size(logPath) : 0;
    const std::string said = cadence(overwrite);
    const std::map<std::string, std::string> after = FilesWithBytesBelow(run);
    const std::string log = vb::ReadAllText(logPath).substr(logged);
    // The files the second run wrote: recorded at its list's 200 degC.
    std::set<std::string> remade;
    for (const std::vector<std::string>& row : CsvRows(Ckts() + "Cadence/Cadence_Written.Dat")) {
      if (row[4] == "200") remade.insert(row[1].substr(UnderProgram(run).size()) + row[2]);
    }
    std::size_t earlier = 0;
    for (const auto& [name, bytes] : first) {
      const auto now = after.find(name);
      if (remade.count(name)) continue;
      ++earlier;
      const std::string line = name + ", made at 25\xB0" "C, 0 V";
      EXPECT_NE(log.find(line + "\r\n"), std::string::npos) << line << " is in the log";
      EXPECT_TRUE(said.find(line) != std::string::npos ||
                  said.find("; all are named in ") != std::string::npos)
          << line << " is named: " << said;
      EXPECT_EQ(now != after.end(), !overwrite) << name;
    }
    EXPECT_GT(earlier, 10u);
    EXPECT_NE(said.find(overwrite ? "did not write again, were removed"
                                  : "did not write again, were kept"),
              std::string::npos)
        << said;
  }
}

// Each style takes the lines of its own block of the list, as the list walk meets them: the
// leadframe style BVQ1210, whose parts carry chip part numbers (C1210...), has its block after
// C1812's, and the chip style C1210 never takes them into its libraries.
TEST_F(CadenceSeedWalkTest, AChipStyleTakesNoLinesOfALaterStylesBlock) {
  TouchstoneSeed({"C1210", "C1812", "BVQ1210"});
  std::vector<std::vector<std::string>> lines = CsvRows(Ckts() + "Touchstone_Seed.Dat");
  std::size_t blocks = 0;  // lines of the C1210 and C1812 blocks, the BVQ1210 block after them
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (vb::Like(lines[k][0], "C1812*")) blocks = k + 1;
  }
  ASSERT_GT(blocks, 0u);
  ASSERT_LT(blocks, lines.size()) << "the leadframe parts follow";
  std::set<std::string> expected, leadframe;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k][1] == "--No File--") continue;
    (k < blocks ? expected : leadframe).insert(vb::LCase(lines[k][0]) + ".txt");
    if (k >= blocks) {
      ASSERT_TRUE(vb::Like(lines[k][0], "C1210*")) << lines[k][0];
    }
  }
  for (const std::string& f : leadframe) ASSERT_EQ(expected.count(f), 0u) << f;

  const std::string run = Ckts() + "Cadence/Seed/";
  frmExcelForm& w = CadenceMode(1);
  SelectOnly({"C1210", "C1812", "BVQ1210"});
  host_.ExpectMsgBox("The leadframe style BVQ1210 gets no Cadence files from Touchstone_Seed.Dat",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_EQ(SeedDevices(run), expected);
  std::string dcls;
  for (const std::string& sub : {std::string(""), std::string("HiTemp/"), std::string("HiVolt/")}) {
    for (const std::string& f : FilesIn(run + sub)) {
      if (f.size() > 4 && f.substr(f.size() - 4) == ".dcl") dcls += vb::ReadAllText(run + sub + f);
    }
  }
  for (const std::string& f : leadframe) {
    EXPECT_EQ(dcls.find(f.substr(0, f.size() - 4) + "\r\n"), std::string::npos) << f;
  }

  // The leadframe style alone makes nothing, and the run says why.
  for (const std::string& f : FilesIn(run)) fs::remove(run + f);
  CadenceMode(1);
  SelectOnly({"BVQ1210"});
  host_.ExpectMsgBox("The leadframe style BVQ1210 gets no Cadence files from Touchstone_Seed.Dat: "
                     "its parts stand there under chip part numbers (C1210...).\r\n"
                     "No Cadence files were made.\r\n",
                     vb::vbOK, "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  EXPECT_TRUE(FilesIn(run).empty());
}

// The note of a seed run over leadframe styles alone names each style chosen and the chip
// size its parts are listed under, and its advice makes their files: a leadframe part number
// written in its chip size's block of the workbook gets its Touchstone line and its Cadence
// files from the part-list runs.
TEST_F(CadenceSeedWalkTest, TheLeadframeNoteNamesTheStylesChosenAndItsAdviceWorks) {
  TouchstoneSeed({"BVQ1210", "BVQ1812", "BVQ2220"});
  struct NoteCase {
    std::set<std::string> styles;
    std::string note;
  };
  const NoteCase cases[] = {
      {{"BVQ1812"},
       "The leadframe style BVQ1812 gets no Cadence files from Touchstone_Seed.Dat: its parts "
       "stand there under chip part numbers (C1812...).\r\nNo Cadence files were made.\r\n"
       "For Cadence files of leadframe parts, write their part numbers in the C1812 block of the "
       "worksheets \"Touchstone\" and \"Cadence\" of Part List.xlsx; then, from the part list "
       "with the style C1812 selected, make a Touchstone part list and the Cadence files."},
      {{"BVQ1210", "BVQ2220"},
       "The leadframe styles BVQ1210 and BVQ2220 get no Cadence files from Touchstone_Seed.Dat: "
       "their parts stand there under chip part numbers (C1210... and C2220...).\r\nNo Cadence "
       "files were made.\r\nFor Cadence files of leadframe parts, write their part numbers in "
       "the C1210 and C2220 blocks of the worksheets \"Touchstone\" and \"Cadence\" of Part "
       "List.xlsx; then, from the part list with the styles C1210 and C2220 selected, make a "
       "Touchstone part list and the Cadence files."},
  };
  for (const NoteCase& c : cases) {
    frmExcelForm& w = CadenceMode(1);
    SelectOnly(c.styles);
    host_.ExpectMsgBox(c.note, vb::vbOK, "Create Known Spice Models");
    w.cmdGo.UserClick();
    ASSERT_TRUE(host_.AllAnswered());
    const std::string& shown = host_.Log().back().text;
    EXPECT_EQ(shown, c.note);
  }
  EXPECT_TRUE(SeedDevices(Ckts() + "Cadence/Seed/").empty());

  // The advice, followed for a BVQ1812 part: its part number in the C1812 block.
  std::string leadframe;
  for (const auto& row : CsvRows(Ckts() + "Touchstone_Seed.Dat")) {
    if (vb::Like(row[0], "C1812*") && row[1] != "--No File--") leadframe = row[0];
  }
  ASSERT_FALSE(leadframe.empty());
  {
    vb::xl::Workbook book = vb::xl::Workbook::Create({"Touchstone", "Cadence"});
    for (const char* name : {"Touchstone", "Cadence"}) {
      vb::xl::Worksheet& sheet = book.Sheet(name);
      sheet.SetText(8, 9, "C1812");
      sheet.SetNumber(8, 11, 8);
      sheet.SetText(8, 1, leadframe);
    }
    book.SaveAs(vb::OutputPath(PartListPath()));
  }
  {
    vb::ScopedHost answering(vb::HeadlessHost::Mode::CommandLine);
    frmExcelForm& w = frmExcel();
    if (w.Visible()) w.cmdQuit.UserClick();
    OpenWindow();
    w.cmdTouchstone.UserClick();
    ChooseSource(0);
    w.chkTouchstone.SetValue(vb::vbChecked);
    SelectOnly({"C1812"});
    w.cmdGo.UserClick();
  }
  EXPECT_NE(ListByPart("Touchstone_PartList.Dat").at(leadframe)[1], "--No File--");
  frmExcelForm& w = CadenceMode(0);
  SelectOnly({"C1812"});
  host_.ExpectMsgBox(ListReadNote("Touchstone_PartList.Dat"), vb::vbOK,
                     "Create Known Spice Models");
  w.cmdGo.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  const std::map<std::string, std::string> cells = WorkbookCells(PartListPath());
  EXPECT_EQ(cells.at("Cadence!B8"), "'" + vb::LCase(leadframe) + ".txt'");
  EXPECT_TRUE(fs::exists(Ckts() + "Cadence/PartList/" + vb::LCase(leadframe) + ".txt"));
}

}  // namespace
}  // namespace lunor::testing
