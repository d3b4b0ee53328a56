// The save dialog: the names it opens with, and what its "&Save List" writes for the choices a
// person makes in it.
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "modelview_fixture.h"
#include "platform/host/HeadlessHost.h"

namespace lunor::testing {
namespace {

using F = frmSaveListForm;

class SaveDialogTest : public ModelViewTest {
protected:
  // A 100 nF X7R chip at 85 °C and 2.5 V, its model at 1 MHz, as a person sees it.
  void SetUp() override {
    ModelViewTest::SetUp();
    ASSERT_TRUE(LoadRequest("C0805C104K5RAC,85,2.5,1000000"));
    MultiPlotMode = 0;
    ASSERT_TRUE(CalculateAllPieces());
    NetListMode = BatchMode = vb::False;
    ModeNetList = vb::False;
    MouseX = 0;
    host_.OnModal("frmModel", [](vb::Form& f) { f.Hide(); });
    ShowModel();
  }

  // Opens the save dialog from the model window ("&Output List"); `person` works it.
  void Save(std::function<void(F&)> person) {
    host_.OnModal("frmSaveList", [person](vb::Form& f) {
      person(static_cast<F&>(f));
      if (f.Visible()) f.Hide();  // a refused save leaves it open: the person quits
    });
    frmModel().cmdList.SetValue(true);
  }

  std::vector<std::string> Written(const std::string& name) {
    return FileLines(appPath_ + name);
  }
};

TEST_F(SaveDialogTest, OpeningNamesFollowTheConformanceAndTheConditions) {
  struct Case {
    vb::Integer option;
    bool conditions;
    const char* name;
  };
  const Case cases[] = {
      {F::kAnsoft, false, "C0805C104K5RAC.CKT"},
      {F::kCadence, false, "cap_lunor_ceramic_c0805c104k5rac"},
      {F::kMentor, false, "LUNOR_C0805C104K5RAC.SP"},
      {F::kSigrity, false, "C0805C104K5RAC.CKT"},
      {F::kSimplis, false, "C0805C104K5RAC.CKT"},
      {F::kNetListEnd, false, "C0805C104K5RAC.CKT"},
      {F::kNetListCir, false, "C0805C104K5RAC.CIR"},
      {F::kSParamShunt, false, "c0805c104k5rac.s2p"},
      {F::kSParamSeries, false, "c0805c104k5rac.s2p"},
      {F::kTouchstone, false, "c0805c104k5rac.z1p"},
      {F::kNone, false, "C0805C104K5RAC.CKT"},
      {F::kAnsoft, true, "C0805C104K5RAC 85C 2.5Vdc 1.000MHz.CKT"},
      {F::kCadence, true, "cap_lunor_ceramic_c0805c104k5rac 85c 2.5vdc 1.000mhz"},
      {F::kMentor, true, "LUNOR_C0805C104K5RAC 85c 2.5vdc 1.000MHz.SP"},
      {F::kSParamSeries, true, "c0805c104k5rac 85c 2.5vdc 1.000MHz.s2p"},
      {F::kTouchstone, true, "c0805c104k5rac 85c 2.5vdc 1.000MHz.z1p"},
      {F::kNone, true, "C0805C104K5RAC 85C 2.5Vdc 1.000MHz.CKT"},
  };
  F& s = frmSaveList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loading = vb::True;
    s.chkCond.SetValue(c.conditions ? vb::vbChecked : vb::vbUnchecked);
    s.optConf(c.option == F::kNone ? F::kAnsoft : F::kNone).SetValue(true);
    Loading = vb::False;
    s.optConf(c.option).SetValue(true);
    EXPECT_EQ(s.txtName.Text(), c.name);
    EXPECT_EQ(s.fmeType.Enabled(), c.option == F::kNone);
  }
  // Ticking the conditions afterwards gives the conformance's own name.
  Loading = vb::True;
  s.chkCond.SetValue(vb::vbUnchecked);
  Loading = vb::False;
  s.optConf(F::kMentor).SetValue(true);
  s.chkCond.SetValue(vb::vbChecked);
  EXPECT_EQ(s.txtName.Text(), "Lunor_C0805C104K5RAC_85C_2.5Vdc_1.00MHz.SP");
  // None of the names changed the slot's part number.
  EXPECT_EQ(PN(1), "C0805C104K5RAC");
}

TEST_F(SaveDialogTest, ElementListEndsWithItsMarkAndNoAssociationLine) {
  ModeSimplis = vb::True;  // left by an earlier save
  host_.ExpectMsgBox("WARNING: *.TXT", vb::vbOK, "Warning!");
  Save([](F& s) {
    s.optConf(F::kNone).SetValue(true);
    s.optType(0).SetValue(true);
    s.txtName.SetText("elements");
    s.cmdSave.SetValue(true);
  });
  const auto lines = Written("elements.TXT");
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "* C0805C104K5RAC");
  EXPECT_EQ(lines[1], "* Temp@ 85\xB0" "C, Bias@ 2.5Vdc , Center Freq@ 1.000MHz");
  EXPECT_EQ(lines.back(), "*END");
  EXPECT_FALSE(ModeSimplis);
  EXPECT_EQ(CerSaveDir, folder_.string());
}

// A model whose values are not finite (from a minimum ESR no part has) is never written: the
// save is refused, naming the file and the element, the dialog stays, and no file appears. A
// request or a batch run fails with the same reason.
TEST_F(SaveDialogTest, ValuesThatAreNotFiniteAreNeverWritten) {
  MinESR(1) = 3.4e38f;
  // The curves in the series mode the S-parameter file is asked in: choosing it changes no mode,
  // so nothing calculates them anew over the overflow put into them below.
  SeriesMode = vb::True;
  ASSERT_TRUE(CalculateAllPieces());
  ShowModel();
  // Curves of such a model overflow as well.
  ZMag(1, LastPt / 2) = S21dBCurve(1, LastPt / 2) = std::numeric_limits<float>::infinity();
  struct Case {
    vb::Integer conformance;
    const char* file;
  };
  for (const Case c : {Case{F::kNetListCir, "absurd.CIR"}, Case{F::kTouchstone, "absurd.z1p"},
                       Case{F::kSParamSeries, "absurd.s2p"}}) {
    SCOPED_TRACE(c.file);
    host_.ExpectMsgBox(std::string(c.file) + " was not written", vb::vbOK, "File not saved.");
    bool stayed = false;
    Save([&](F& s) {
      s.optConf(c.conformance).SetValue(true);
      s.txtName.SetText("absurd");
      s.cmdSave.SetValue(true);
      stayed = s.Visible();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(host_.AllAnswered());
    EXPECT_FALSE(std::filesystem::exists(folder_ / c.file));
  }
  NetListMode = BatchMode = vb::True;
  frmSaveListForm& s = frmSaveList();
  s.optConf(F::kNetListCir).SetValue(true);
  s.txtName.SetText("absurd");
  try {
    s.cmdSave.SetValue(true);
    ADD_FAILURE() << "written";
  } catch (const vb::Error& e) {
    EXPECT_NE(e.Description().find("not finite"), std::string::npos) << e.Description();
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "absurd.CIR"));
}

// A model far beyond its part's temperature range, shown in the window at 1 MHz: the save
// refuses its netlist as it refuses its Touchstone, S-parameter and element-list files,
// whatever the one frequency of the netlist, and names the kind of file refused. The polymer
// part's leakage outgrows a Single there (a value no file has); the ceramic's resistance falls
// to what a netlist writes as 0 away from 1 MHz.
TEST_F(SaveDialogTest, AModelNoPartHasIsRefusedWhateverTheFile) {
  struct Request {
    std::string fields;
    std::string gives;  // what the model gives, up to the kind of file ("" for none)
  };
  for (const Request& request :
       {Request{"W830A685M2R5ZT,3500,0,1000000", "gives R6 a value that is not finite."},
        Request{"C0805C104K5RAC,5000,0,1000000", "gives R1 a resistance of 0, which no "}}) {
    SCOPED_TRACE(request.fields);
    ASSERT_TRUE(LoadRequest(request.fields));
    MultiPlotMode = 0;
    ASSERT_TRUE(CalculateAllPieces());
    NetListMode = BatchMode = vb::False;
    ModeNetList = vb::False;
    ShowModel();
    struct Case {
      vb::Integer conformance;
      const char* file;
      const char* kind;
    };
    for (const Case c : {Case{F::kNetListCir, "hot.CIR", "netlist"},
                         Case{F::kAnsoft, "hot.CKT", "netlist"},
                         Case{F::kNone, "hot.TXT", "element list"},
                         Case{F::kTouchstone, "hot.z1p", "Touchstone file"},
                         Case{F::kSParamShunt, "hot.s2p", "S-parameter file"},
                         Case{F::kSParamSeries, "hot.s2p", "S-parameter file"}}) {
      SCOPED_TRACE(c.file);
      const bool held = request.gives.back() == ' ';
      if (c.conformance == F::kNone) {
        host_.ExpectMsgBox("WARNING: *.TXT", vb::vbOK, "Warning!");
      }
      host_.ExpectMsgBox(std::string(c.file) + " was not written: at " +
                             request.fields.substr(request.fields.find(',') + 1, 4) +
                             "\xB0" "C the model of " +
                             request.fields.substr(0, request.fields.find(',')) + " " +
                             request.gives + (held ? std::string(c.kind) + " holds." : ""),
                         vb::vbOK, "File not saved.");
      Save([&](F& s) {
        s.optConf(c.conformance).SetValue(true);
        if (c.conformance == F::kNone) {
          s.optType(1).SetValue(true);
          s.optType(0).SetValue(true);  // the element list
        }
        s.txtName.SetText(c.conformance == F::kNone ? "hot.TXT" : "hot");
        s.cmdSave.SetValue(true);
      });
      EXPECT_TRUE(host_.AllAnswered());
      EXPECT_FALSE(std::filesystem::exists(folder_ / c.file));
    }
  }
}

TEST_F(SaveDialogTest, EndLineAndTypeFollowTheConformance) {
  struct Case {
    vb::Integer option;
    const char* typed;
    const char* file;
    const char* last;
  };
  const Case cases[] = {
      {F::kNetListEnd, "a", "a.CKT", ".END"},
      {F::kNetListEnds, "b.ckt", "b.ckt", ".ENDS"},
      {F::kAnsoft, "c", "c.CKT", ".ENDS"},
      {F::kSigrity, "d", "d.CKT", ".END"},
      {F::kMentor, "lunor_e", "lunor_e.SP", ".ENDS"},
      {F::kMentor, "f", "LUNOR_f.SP", ".ENDS"},
      {F::kNetListCir, "g", "g.CIR", ".ENDS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Save([&](F& s) {
      s.optConf(c.option).SetValue(true);
      s.txtName.SetText(c.typed);
      s.cmdSave.SetValue(true);
    });
    const auto lines = Written(c.file);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], ".SUBCKT C0805C104K5RAC 1 6");
    EXPECT_EQ(lines.back(), c.last);
  }
}

TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyWhenThePersonSaysSo) {
  vb::WriteAllText(vb::OutputPath(appPath_ + "kept.CKT"), "old\r\n");
  host_.ExpectInputBox("already exists", "");
  Save([](F& s) {
    s.optConf(F::kNetListEnds).SetValue(true);
    s.txtName.SetText("kept");
    s.cmdSave.SetValue(true);
    EXPECT_TRUE(s.Visible()) << "the dialog stays open after a blank answer";
  });
  EXPECT_EQ(vb::ReadAllText(appPath_ + "kept.CKT"), "old\r\n");

  host_.ExpectInputBox("already exists", "kept.CKT");
  Save([](F& s) {
    s.txtName.SetText("kept");
    s.cmdSave.SetValue(true);
  });
  EXPECT_EQ(Written("kept.CKT")[0], ".SUBCKT C0805C104K5RAC 1 6");
}

TEST_F(SaveDialogTest, WildcardsAndNamesThatLeaveTheFolderAreRefused) {
  host_.ExpectMsgBox("No wildcard characters allowed in name.", vb::vbOK);
  host_.ExpectMsgBox("No slashes allowed in name.", vb::vbOK, "Problem with file name");
  host_.ExpectMsgBox("No slashes allowed in name.", vb::vbOK, "Problem with file name");
  Save([](F& s) {
    s.optConf(F::kNetListEnds).SetValue(true);
    s.txtName.SetText("g*");
    s.cmdSave.SetValue(true);
    s.txtName.SetText("x/../outside");
    s.cmdSave.SetValue(true);
    s.optConf(F::kTouchstone).SetValue(true);
    s.txtName.SetText("sub/part");
    s.cmdSave.SetValue(true);
  });
  EXPECT_FALSE(std::filesystem::exists(folder_.parent_path() / "outside.CKT"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "sub"));
}

TEST_F(SaveDialogTest, TouchstoneSaveAsksAboutTheFileItWouldReallyReplace) {
  vb::WriteAllText(vb::OutputPath(appPath_ + "part.z1p"), "old\r\n");
  host_.ExpectInputBox("part.z1p", "");
  Save([](F& s) {
    s.optConf(F::kTouchstone).SetValue(true);
    s.txtName.SetText("part");
    s.cmdSave.SetValue(true);
  });
  EXPECT_EQ(vb::ReadAllText(appPath_ + "part.z1p"), "old\r\n");
  // A new name writes through the Touchstone writer, and the next save, a netlist, writes a
  // netlist: each save writes the kind chosen for it.
  Save([](F& s) {
    s.optConf(F::kTouchstone).SetValue(true);
    s.txtName.SetText("other");
    s.cmdSave.SetValue(true);
  });
  EXPECT_EQ(Written("other.z1p")[0], "! 1-port Z-parameter file, multiple frequency points");
  Save([](F& s) {
    s.optConf(F::kNetListEnds).SetValue(true);
    s.txtName.SetText("net");
    s.cmdSave.SetValue(true);
  });
  EXPECT_EQ(Written("net.CKT")[0], ".SUBCKT C0805C104K5RAC 1 6");
  EXPECT_FALSE(ModeTouchstone);
}

TEST_F(SaveDialogTest, OrderStringAndMovesDecideTheLines) {
  // Element 2 dropped ("00"); the string is shorter than the model: the rest are kept.
  CerSaveDir = appPath_;
  CerElemOrder = "010001";
  Save([](F& s) {
    EXPECT_EQ(s.lstSource.ListCount(), 6);
    EXPECT_EQ(s.lstSource.List(1), "R1  3 4");
    // The first line down by one: its value goes with it.
    const std::string firstValue = s.lstList.List(0);
    s.lstList.SetListIndex(0);
    s.cmdDown.SetValue(true);
    EXPECT_EQ(s.lstSource.List(1), "L1  1 2");
    EXPECT_EQ(s.lstList.List(1), firstValue);
    s.cmdDown.SetValue(true);
    s.cmdDown.SetValue(true);
    s.cmdDown.SetValue(true);
    s.cmdDown.SetValue(true);
    s.cmdDown.SetValue(true);  // the last: nothing more
    EXPECT_EQ(s.lstSource.List(5), "L1  1 2");
    s.lstList.SetListIndex(0);
    s.cmdUp.SetValue(true);  // the first: nothing
    EXPECT_EQ(s.lstSource.List(0), "R1  3 4");
    s.optConf(F::kNetListEnds).SetValue(true);
    s.txtName.SetText("ordered");
    s.cmdSave.SetValue(true);
  });
  const auto lines = Written("ordered.CKT");
  ASSERT_EQ(lines.size(), 10u);  // six of the seven elements
  EXPECT_EQ(lines[3].substr(0, 8), "R1  3 4 ");
  EXPECT_EQ(lines[8].substr(0, 8), "L1  1 2 ");
}

TEST_F(SaveDialogTest, LibraryRunAppendsAfterTwoEmptyLines) {
  vb::WriteAllText(vb::OutputPath(appPath_ + "Temp1.Txt"), "before\r\n");
  NetListMode = BatchMode = vb::True;
  ModeNetLib = vb::True;
  MultiPlotMode = kBatchLibrarySave;
  OutName = appPath_ + "Temp1.Txt";
  OutFolder = appPath_;
  frmSaveList().optConf(F::kNetListEnds).SetValue(true);
  ShowModel();
  frmModel().cmdList.SetValue(true);
  const auto lines = Written("Temp1.Txt");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "before");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], ".SUBCKT C0805C104K5RAC 1 6");
  EXPECT_EQ(lines.back(), ".ENDS");
}

TEST_F(SaveDialogTest, SubcircuitNameIsMadeFromACopyOfThePartNumber) {
  PN(1) = "C0805C104K5RAC [3]";
  PcMultiple(1) = 3;
  Save([](F& s) {
    s.optConf(F::kSimplis).SetValue(true);
    s.txtName.SetText("multiple");
    s.cmdSave.SetValue(true);
  });
  const auto lines = Written("multiple.CKT");
  EXPECT_EQ(lines[0], ".SUBCKT C0805C104K5RAC__x3 1 6");
  EXPECT_EQ(lines[2], "* Temp@ 85\xB0" "C, Bias@ 2.5Vdc , Center Freq@ 1.000MHz [x3 Pcs. in "
                      "Parallel]");
  EXPECT_EQ(PN(1), "C0805C104K5RAC [3]");
}

}  // namespace
}  // namespace lunor::testing
