// The batch window itself: opening it from the chooser, each mode's set-up, Go, Stop and Quit,
// the option boxes.
#include <filesystem>

#include "batch_fixture.h"
#include "modelview/frmSaveList.h"
#include "core/frmMIDI.h"
#include "selection/frmCapType.h"

namespace lunor::testing {
namespace {

namespace fs = std::filesystem;

using BatchWindowTest = BatchTest;

TEST_F(BatchWindowTest, CreateModelListsOpensTheNarrowWindow) {
  frmCapTypeForm& chooser = frmCapType();
  ASSERT_TRUE(chooser.Visible());
  frmExcelForm& w = OpenWindow();
  EXPECT_FALSE(chooser.Visible());
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "Create Known Spice Models");
  EXPECT_EQ(w.Left(), 50);
  EXPECT_EQ(w.Top(), 50);
  // Only the mode column shows.
  EXPECT_EQ(w.Width(), 2710);
  EXPECT_EQ(w.Height(), 6220);
  EXPECT_TRUE(w.optSource(0).Enabled()) << "the sample part list is there";
  EXPECT_TRUE(w.optSource(1).Value());
  EXPECT_FALSE(w.cmdLinear.Enabled()) << "no Touchstone part list yet";
  EXPECT_FALSE(w.cmdCadence.Enabled());
  EXPECT_FALSE(w.cmdGo.Enabled());
  EXPECT_FALSE(w.cmdStop.Enabled());
  const char* const texts[] = {"100", "1000", "1000", "100", ""};
  for (vb::Integer i = 0; i <= 4; ++i) {
    EXPECT_EQ(w.txtFq(i).Text(), texts[i]);
    EXPECT_EQ(w.txtFq(i).Visible(), i < 4);
  }
  EXPECT_EQ(w.txtTemp.Text(), "25");
  EXPECT_EQ(w.txtBias.Text(), "0");
  EXPECT_EQ(LibTypeMask, kLibAluminium | kLibCeramic | kLibTantalum);
  // J358, the sixteen ceramic styles and the eighteen tantalum series, every one selected.
  EXPECT_EQ(w.lstLibrary.ListCount(), 35);
  EXPECT_EQ(w.lstLibrary.SelCount(), 35);
  EXPECT_EQ(w.lstLibrary.List(0), "J358");
  EXPECT_EQ(w.lstLibrary.List(34), "W848");
}

TEST_F(BatchWindowTest, AMissingCktsFolderIsOfferedAndATouchstoneListEnablesLinear) {
  fs::remove_all(folder_ / "CKTs");
  host_.ExpectMsgBox("Needed ...\\CKTs subdirectory does not exist.", vb::vbYes,
                     "..\\CKTs Not Found");
  frmExcelForm& w = OpenWindow();
  EXPECT_TRUE(fs::is_directory(folder_ / "CKTs"));
  EXPECT_FALSE(w.optSource(0).Enabled()) << "no part list in the new folder";
  EXPECT_FALSE(w.chkXlsRec.Enabled());

  vb::WriteAllText(vb::OutputPath(Ckts() + "Touchstone_Seed.Dat"), "");
  w.cmdQuit.UserClick();
  OpenWindow();
  EXPECT_TRUE(w.cmdLinear.Enabled());
  EXPECT_TRUE(w.cmdCadence.Enabled());
}

// Each mode button: its flag, title, start button (with a letter of its own), output folder and
// frequency fields; Esc then does what Stop does, and on the mode column what Quit does.
struct ModeCase {
  const char* name;
  vb::CommandButton frmExcelForm::*button;
  vb::Boolean* flag;
  const char* title;
  const char* go;  // the start button's caption
  const char* folder;  // below the program folder
  vb::Integer fields;  // bit i: frequency field i shown
  std::vector<std::pair<const char*, const char*>> captionsAndTexts;  // the fields shown
  const char* record;
  vb::Integer conformance;  // the save dialog's option, -1 when the mode chooses none
};

class BatchModeTest : public BatchWindowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(BatchModeTest, TheButtonPreparesItsRunAndEscLeavesItsForm) {
  const ModeCase& m = GetParam();
  MakeModeFolders();
  vb::WriteAllText(vb::OutputPath(Ckts() + "Touchstone_Seed.Dat"), "");
  frmExcelForm& w = OpenWindow();
  (w.*(m.button)).UserClick();

  EXPECT_TRUE(*m.flag);
  EXPECT_TRUE(w.lblModel.Visible());
  EXPECT_EQ(w.lblModel.Caption(), m.title);
  EXPECT_EQ(w.cmdGo.Caption(), m.go);
  EXPECT_EQ(w.txtPath.Text(), AddBackslash(vb::ResolvePath(appPath_ + m.folder)));
  EXPECT_EQ(w.Width(), 13820) << "the whole window shows";
  EXPECT_TRUE(w.cmdGo.Enabled());
  EXPECT_TRUE(w.cmdStop.Enabled());
  int k = 0;
  for (vb::Integer i = 0; i <= 4; ++i) {
    const bool shown = (m.fields >> i) & 1;
    EXPECT_EQ(w.txtFq(i).Visible(), shown) << i;
    EXPECT_EQ(w.lblFq(i).Visible(), shown) << i;
    if (!shown) continue;
    EXPECT_EQ(w.lblFq(i).Caption(), m.captionsAndTexts[k].first);
    EXPECT_EQ(w.txtFq(i).Text(), m.captionsAndTexts[k].second);
    ++k;
  }
  if (m.record) { EXPECT_EQ(w.chkXlsRec.Caption(), m.record); }
  if (m.conformance >= 0) { EXPECT_TRUE(frmSaveList().optConf(m.conformance).Value()); }

  // The start button's letter is its own: no other control of the window, and no menu of the
  // main window it shows in, has it.
  const char letter = vb::AccessKeyOf(w.cmdGo.Caption());
  EXPECT_NE(letter, 0) << w.cmdGo.Caption();
  for (vb::Form* form : {static_cast<vb::Form*>(&w), static_cast<vb::Form*>(&frmMIDI())}) {
    for (const vb::Control* c : form->Controls()) {
      if (c == &w.cmdGo) continue;
      if (c->Kind() == vb::ControlKind::Menu) {
        EXPECT_NE(form->AccessKeyMenu(letter), c) << c->Name() << " " << c->Caption();
      } else {
        EXPECT_NE(vb::AccessKeyOf(c->Caption()), letter) << c->Name() << " " << c->Caption();
      }
    }
  }

  // Esc does what the form's way back does: Stop, back to the mode column.
  EXPECT_FALSE(w.KeyDown(nullptr, vb::vbKeyEscape, 0));
  EXPECT_FALSE(*m.flag);
  EXPECT_FALSE(w.cmdStop.Enabled());
  EXPECT_FALSE(w.cmdGo.Enabled());
  EXPECT_TRUE(w.cmdTouchstone.Enabled());
  EXPECT_TRUE(w.cmdQuit.Enabled());
  EXPECT_EQ(w.Width(), 2710);
  // There, Esc does what Quit does: back to the chooser.
  EXPECT_FALSE(w.KeyDown(nullptr, vb::vbKeyEscape, 0));
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
}

const std::vector<std::pair<const char*, const char*>> kStops = {
    {"Stop Frequency (GHz) MLCC<=100pF", "10"},
    {"Stop Frequency (GHz) MLCC>100pF", "1"},
    {"Stop Frequency (MHz) Al/Ta/Film`", "100"}};
const std::vector<std::pair<const char*, const char*>> kCentres = {
    {"(MHz) Center Frequency - MLCC - C0G", "10"},
    {"(MHz) Center Frequency - MLCC - Other", "1"},
    {"(kHz) Center Frequency - Al/Ta/Film", "300"}};

INSTANTIATE_TEST_SUITE_P(
    Modes, BatchModeTest,
    ::testing::Values(
        ModeCase{"Touchstone", &frmExcelForm::cmdTouchstone, &ModeTouchstone,
                 "Creating Touchstone Z vs. Freq. Files (.z1p)", "&Go", "CKTs/Touchstone/Seed", 7,
                 kStops, "Touchstone Filenames (*.z1p) in [Part List.xlsx]", 10},
        ModeCase{"NetList", &frmExcelForm::cmdNetlist, &ModeNetList,
                 "Create NetList CKT Model Files", "Cr&eate NetList Files", "CKTs/NetList/Seed", 14,
                 kCentres, "NetList/Seed Files in Part List.xlsx", 6},
        ModeCase{"Ansoft", &frmExcelForm::cmdAnsoft, &ModeAnsoft, "Create Ansoft CKT Model Files",
                 "Cr&eate Ansoft Files", "CKTs/Ansoft/Seed", 14, kCentres,
                 "Ansoft Filenames (*.ckt) in [Part List.xlsx]", 0},
        ModeCase{"Mentor", &frmExcelForm::cmdMentor, &ModeMentor, "Create Mentor SP Model Files",
                 "Cr&eate Mentor Files", "CKTs/Mentor/Seed", 14, kCentres,
                 "Mentor Filenames (*.sp) in [Part List.xlsx]", 2},
        ModeCase{"Sigrity", &frmExcelForm::cmdSigrity, &ModeSigrity,
                 "Create Sigrity CKT Model Files", "Cr&eate Sigrity Files", "CKTs/Sigrity/Seed", 14,
                 kCentres, "Sigrity Filenames (*.ckt) in [Part List.xlsx]", 3},
        ModeCase{"Simplis", &frmExcelForm::cmdSimplis, &ModeSimplis,
                 "Create Simplis CKT Model Files", "Cr&eate Simplis Files", "CKTs/Simplis/Seed", 14,
                 kCentres, "Simplis Filenames (*.ckt) in [Part List.xlsx]", 4},
        ModeCase{"Library", &frmExcelForm::cmdNetLib, &ModeNetLib,
                 "Create NetList CKT Model Files", "Cr&eate NetList Libraries",
                 "CKTs/NetList/Library Seed", 14, kCentres, "NetList Library Names in [Part List.xlsx]", 11},
        ModeCase{"SParam", &frmExcelForm::cmdSParm, &ModeSParam,
                 "Create S-Parameter Model Files", "Cr&eate S-Parameter Files", "CKTs/S_Parm/Shunt/Seed",
                 7,
                 {{"Stop Frequency (GHz) MLCC<=100pF", "10"},
                  {"Stop Frequency (GHz) MLCC>100pF", "1"},
                  {"Stop Frequency (MHz) Al/Ta/Film", "100"}},
                 "S-Parameter Filenames (*.s2p) in [Part List.xlsx]", 8},
        ModeCase{"Cadence", &frmExcelForm::cmdCadence, &ModeCadence, "Create Cadence Model Files",
                 "Cr&eate Cadence Files", "CKTs/Cadence/Seed", 0, {},
                 "Cadence Filenames in [Part List.xlsx]", -1},
        ModeCase{"Linear", &frmExcelForm::cmdLinear, &ModeLinear, "Create Linear Model Files",
                 "Cr&eate Linear Worksheet", "CKTs", 0, {}, nullptr, -1}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// The frequency fields always show one layout, captions and texts together: reopened after a
// mode the window shows its opening fields, and back from the list of Touchstone part lists the
// fields of the mode's own layout come back, and only those.
TEST_F(BatchWindowTest, TheFrequencyFieldsShowOneLayoutAtATime) {
  MakeModeFolders();
  vb::WriteAllText(vb::OutputPath(Ckts() + "Touchstone_Seed.Dat"), "");
  const char* const opening[][2] = {{"(Hz) Start Freq", "100"},
                                    {"(MHz) Stop Freq - C0G MLCC", "1000"},
                                    {"(MHz) Stop Freq - nonC0G MLCC/Film", "1000"},
                                    {"(MHz) Stop Freq - Alum/Tant/Polymer", "100"}};
  for (vb::CommandButton frmExcelForm::*button :
       {&frmExcelForm::cmdTouchstone, &frmExcelForm::cmdNetlist, &frmExcelForm::cmdSParm}) {
    frmExcelForm& w = OpenWindow();
    (w.*button).UserClick();
    const vb::Integer shown = w.txtFq(0).Visible() ? 7 : 14;
    // What Go does after a run that showed the list.
    w.ListTouchstoneDataFiles(true);
    w.ListTouchstoneDataFiles(false);
    for (vb::Integer i = 0; i <= 4; ++i) {
      EXPECT_EQ(w.txtFq(i).Visible(), HasBit(shown, vb::Long{1} << i)) << (w.*button).Caption() << i;
      EXPECT_EQ(w.lblFq(i).Visible(), w.txtFq(i).Visible()) << (w.*button).Caption() << i;
    }
    w.cmdStop.UserClick();
    w.cmdQuit.UserClick();
    OpenWindow();
    for (vb::Integer i = 0; i <= 3; ++i) {
      EXPECT_EQ(w.lblFq(i).Caption(), opening[i][0]) << (w.*button).Caption() << i;
      EXPECT_EQ(w.txtFq(i).Text(), opening[i][1]) << (w.*button).Caption() << i;
      EXPECT_TRUE(w.txtFq(i).Visible());
    }
    EXPECT_FALSE(w.txtFq(4).Visible());
    w.cmdQuit.UserClick();
  }
}

// A Touchstone run that makes the first Touchstone part list opens the modes that read one.
TEST_F(BatchWindowTest, TheFirstTouchstoneListOpensCadenceAndLinear) {
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  ASSERT_FALSE(w.fmeExcel.Enabled()) << "no Touchstone part list yet";
  w.cmdTouchstone.UserClick();
  w.chkTouchstone.SetValue(vb::vbChecked);
  SelectOnly({"W612"});
  w.cmdGo.UserClick();
  ASSERT_TRUE(fs::exists(Ckts() + "Touchstone_Seed.Dat"));
  EXPECT_TRUE(w.fmeExcel.Enabled());
  w.cmdLinear.UserClick();
  EXPECT_TRUE(ModeLinear) << "the Linear button answers a click";
  w.cmdStop.UserClick();
  w.cmdCadence.UserClick();
  EXPECT_TRUE(ModeCadence) << "the Cadence button answers a click";
}

// After a run the form stays with what the run showed; Stop, with nothing left to stop, first
// says that it closes the form: Cancel keeps the form as it is, OK goes back to the mode column.
TEST_F(BatchWindowTest, StopAfterARunSaysThatItClosesTheForm) {
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  w.cmdTouchstone.UserClick();
  SelectOnly({"W612"});
  w.cmdGo.UserClick();
  const std::string made = w.txtRw.Text();
  ASSERT_FALSE(made.empty());
  ASSERT_TRUE(w.cmdStop.Enabled());
  host_.ExpectMsgBox("No run is going. Stop closes this form and goes back to the mode buttons.",
                     vb::vbCancel, "Create Known Spice Models");
  w.cmdStop.UserClick();
  EXPECT_EQ(w.Width(), 13820);
  EXPECT_EQ(w.txtRw.Text(), made);
  EXPECT_TRUE(w.cmdStop.Enabled());
  host_.ExpectMsgBox("No run is going.", vb::vbOK, "Create Known Spice Models");
  w.cmdStop.UserClick();
  EXPECT_EQ(w.Width(), 2710);
  EXPECT_FALSE(w.cmdStop.Enabled());
}

TEST_F(BatchWindowTest, TheNetlistModesShowTheirFramesAndSelectTheirConformance) {
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  w.cmdNetlist.UserClick();
  EXPECT_TRUE(w.fmeCktCir.Visible());
  EXPECT_TRUE(w.fmeEndEnds.Visible());
  w.cmdStop.UserClick();
  w.cmdAnsoft.UserClick();
  EXPECT_FALSE(w.fmeCktCir.Visible());
  EXPECT_TRUE(ModeAnsoft);
  EXPECT_FALSE(ModeNetList);
  w.cmdStop.UserClick();
  // A .CIR netlist ends with ".ENDS" and offers no other ending.
  w.optFileType(1).SetValue(true);
  EXPECT_TRUE(w.optFileStop(1).Value());
  EXPECT_FALSE(w.optFileStop(0).Enabled());
  w.optFileType(0).SetValue(true);
  EXPECT_TRUE(w.optFileStop(0).Enabled());
  EXPECT_TRUE(w.optFileStop(1).Value());
}

TEST_F(BatchWindowTest, TheReferenceImpedanceBoxShowsZ0) {
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  struct Case {
    vb::Single z0;
    vb::Integer index;
    vb::Integer count;
  };
  for (const Case& c : {Case{75, 1, 2}, Case{60, 2, 3}, Case{62, 2, 3}, Case{50, 0, 3}}) {
    Z0 = c.z0;
    w.cmdSParm.UserClick();
    EXPECT_EQ(w.cmbZ.ListIndex(), c.index) << c.z0;
    EXPECT_EQ(w.cmbZ.ListCount(), c.count) << c.z0;
    EXPECT_EQ(vb::Val(w.cmbZ.List(w.cmbZ.ListIndex())), c.z0);
    EXPECT_EQ(Z0, c.z0);
    w.cmdStop.UserClick();
  }
  // A person's choice sets the reference impedance.
  w.cmdSParm.UserClick();
  w.cmbZ.UserClickItem(1);
  EXPECT_EQ(Z0, 75);
}

TEST_F(BatchWindowTest, ResetModeFlagsKeepsOverwriteAndTheFilmPassAndEmptiesTheWorkLists) {
  frmExcelForm& w = OpenWindow();
  for (vb::Integer i = 0; i <= 9; ++i) w.lstD(i).AddItem("C0805C103K5RAC     ,1");
  w.lstCad.AddItem("1, 2, 3");
  ModeTouchstone = ModeCadence = ModeMentor = ModeLinear = vb::True;
  OverwriteFiles = CadenceFilmPass = vb::True;
  w.ResetModeFlags();
  EXPECT_FALSE(ModeTouchstone || ModeCadence || ModeMentor || ModeLinear);
  EXPECT_TRUE(OverwriteFiles);
  EXPECT_TRUE(CadenceFilmPass);
  for (vb::Integer i = 0; i <= 9; ++i) EXPECT_EQ(w.lstD(i).ListCount(), 0);
  EXPECT_EQ(w.lstCad.ListCount(), 0);
}

TEST_F(BatchWindowTest, TheDielectricListFollowsTheX5RBox) {
  frmExcelForm& w = OpenWindow();
  struct Case {
    vb::Integer dielBoxes;  // the ticked dielectric boxes, bit i for box i
    bool ceramic;           // the Ceramic type box
    vb::Integer mask;
    bool listShown;
  };
  for (const Case& c : {Case{127, true, 127, true}, Case{127 - 2, true, 125, false},
                        Case{4, true, 4, false}, Case{0, true, 0, false},
                        Case{2, false, 2, true}, Case{127, false, 127, true}}) {
    for (vb::Integer i = 0; i <= 6; ++i) {
      const bool ticked = HasBit(c.dielBoxes, vb::Long{1} << i);
      w.chkDiel(i).SetValue(ticked ? vb::vbChecked : vb::vbUnchecked);
    }
    if ((w.chkType(1).Value() == vb::vbChecked) != c.ceramic) w.chkType(1).UserClick();
    w.ListDielectrics();
    EXPECT_EQ(w.DielMask, c.mask) << c.dielBoxes << " " << c.ceramic;
    EXPECT_EQ(w.lstDiel.Visible(), c.listShown) << c.dielBoxes << " " << c.ceramic;
    EXPECT_EQ(w.lblDiel.Caption(), "Search Dielectrics:");
    EXPECT_FALSE(w.fmeDiel.Visible());
  }
}

TEST_F(BatchWindowTest, AMissingPartListIsReportedAndTheModeGoesOnWithTheDataFiles) {
  MakeModeFolders();
  fs::remove(PartListPath());
  frmExcelForm& w = OpenWindow();
  host_.ExpectMsgBox("Missing [Part List.xlsx] file as possible source of Part Number list.\r\n"
                     "Do you wish to proceed?",
                     vb::vbOK, "Limited capability without Excel File");
  w.cmdTouchstone.UserClick();
  EXPECT_TRUE(ModeTouchstone) << "the mode is still set up";
  EXPECT_FALSE(w.optSource(0).Enabled());
  EXPECT_EQ(host_.Log().back().kind, vb::HeadlessHost::Kind::MsgBox);
}

TEST_F(BatchWindowTest, TheLinearModeNeedsThePartListAndLeavesTheOtherModesOpen) {
  vb::WriteAllText(vb::OutputPath(Ckts() + "Touchstone_Seed.Dat"), "");
  frmExcelForm& w = OpenWindow();
  ChooseSource(0);
  w.cmdLinear.UserClick();
  EXPECT_TRUE(ModeLinear);
  EXPECT_TRUE(w.optSource(1).Value()) << "only the seed list exists";
  EXPECT_FALSE(w.optSource(0).Visible());
  // The run reads its source's own list, which the source option names: no list to choose.
  EXPECT_FALSE(w.lstTouchstone.Visible());
  EXPECT_EQ(w.optSource(1).Caption(), "Use [Touchstone_Seed.Dat] as source.");
  EXPECT_TRUE(w.cmdTouchstone.Enabled()) << "the Linear mode locks no button";
  EXPECT_TRUE(w.cmdQuit.Enabled());
  w.cmdStop.UserClick();

  fs::remove(PartListPath());
  host_.ExpectMsgBox("Need [Part List.xlsx] file in [", vb::vbOK,
                     "Cannot procede without Excel File");
  w.cmdLinear.UserClick();
  EXPECT_FALSE(ModeLinear);
}

TEST_F(BatchWindowTest, GoRefusesAStopFrequencyThatIsNotANumber) {
  MakeModeFolders();
  frmExcelForm& w = OpenWindow();
  w.cmdTouchstone.UserClick();
  for (const char* text : {"", "abc", "0", "1e99"}) {
    w.txtFq(2).SetText(text);
    host_.ExpectMsgBox("must be a number above 0", vb::vbOK, "Stop frequency missing");
    w.cmdGo.UserClick();
    EXPECT_TRUE(ModeTouchstone) << text;
    EXPECT_TRUE(w.cmdGo.Enabled()) << "the mode stays chosen to mend the box";
  }
  EXPECT_TRUE(FilesIn(Ckts() + "CKTs/Touchstone/Seed").empty());
}

TEST_F(BatchWindowTest, QuitGoesBackToTheChooserOrAsksWhileAWorkbookIsHeld) {
  frmExcelForm& w = OpenWindow();
  BatchMode = vb::True;
  w.cmdQuit.UserClick();
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
  EXPECT_FALSE(BatchMode);

  OpenWindow();
  ExcelActive = vb::True;
  host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbCancel,
                     "Quitting LUNOR Spice.");
  w.cmdQuit.UserClick();
  EXPECT_TRUE(w.Visible());
  host_.ExpectMsgBox("You are quitting the LUNOR Spice Program.", vb::vbOK);
  EXPECT_THROW(w.cmdQuit.UserClick(), vb::ProgramEnd);
}

TEST_F(BatchWindowTest, TheCloseBoxActsAsQuit) {
  frmExcelForm& w = OpenWindow();
  EXPECT_FALSE(w.UserClose()) << "the window is hidden, not unloaded";
  EXPECT_FALSE(w.Visible());
  EXPECT_TRUE(frmCapType().Visible());
}

// Every way out of each form of the window, as the README gives them: on the mode buttons Quit,
// Esc and the close box go back to the chooser; in a mode's form Quit is grey, and Esc and the
// close box go back to the mode buttons; during a run the close box goes back to the chooser
// once the run has stopped after its part; on the form a run left, Go is grey until the mode's
// button is pressed again, Quit and the close box go back to the chooser, and Esc, once its
// question is answered OK, to the mode buttons.
TEST_F(BatchWindowTest, EachWayOutGoesWhereItsFormSays) {
  MakeModeFolders();
  enum class Form { ModeButtons, ModeForm, Running, RunLeft };
  enum class Way { Quit, Esc, CloseBox };
  enum class Lands { Chooser, ModeButtons, Stays };
  struct WayOut {
    const char* name;
    Form form;
    Way way;
    Lands lands;
  };
  const WayOut ways[] = {
      {"Quit on the mode buttons", Form::ModeButtons, Way::Quit, Lands::Chooser},
      {"Esc on the mode buttons", Form::ModeButtons, Way::Esc, Lands::Chooser},
      {"the close box on the mode buttons", Form::ModeButtons, Way::CloseBox, Lands::Chooser},
      {"Quit in a mode's form", Form::ModeForm, Way::Quit, Lands::Stays},
      {"Esc in a mode's form", Form::ModeForm, Way::Esc, Lands::ModeButtons},
      {"the close box in a mode's form", Form::ModeForm, Way::CloseBox, Lands::ModeButtons},
      {"the close box during a run", Form::Running, Way::CloseBox, Lands::Chooser},
      {"Quit on the form a run left", Form::RunLeft, Way::Quit, Lands::Chooser},
      {"Esc on the form a run left", Form::RunLeft, Way::Esc, Lands::ModeButtons},
      {"the close box on the form a run left", Form::RunLeft, Way::CloseBox, Lands::Chooser},
  };
  frmExcelForm& w = frmExcel();
  const auto atModeButtons = [&] {
    return w.Visible() && w.Width() == 2710 && w.cmdTouchstone.Enabled() && w.cmdQuit.Enabled() &&
           !w.cmdGo.Enabled() && !ModeTouchstone;
  };
  const auto take = [&](Way way) {
    switch (way) {
      case Way::Quit: w.cmdQuit.UserClick(); break;
      case Way::Esc: w.KeyDown(nullptr, vb::vbKeyEscape, 0); break;
      case Way::CloseBox: w.UserClose(); break;
    }
  };
  for (const WayOut& out : ways) {
    SCOPED_TRACE(out.name);
    ASSERT_TRUE(frmCapType().Visible());
    OpenWindow();
    if (!atModeButtons()) {
      // The window opens again as a run left it: Stop closes that form.
      host_.ExpectMsgBox("No run is going.", vb::vbOK, "Create Known Spice Models");
      w.cmdStop.UserClick();
    }
    ASSERT_TRUE(atModeButtons());
    if (out.form != Form::ModeButtons) {
      ChooseSource(1);
      w.cmdTouchstone.UserClick();
      SelectOnly({"C0402"});
      w.chkIgnoreFile.SetValue(vb::vbChecked);
      ASSERT_TRUE(w.cmdGo.Enabled());
      EXPECT_FALSE(w.cmdQuit.Enabled()) << "Quit is grey in a mode's form";
    }
    if (out.form == Form::Running) {
      EventsHost events;
      events.act = [&](int calls) {
        if (calls == 3) take(out.way);
      };
      w.cmdGo.UserClick();
    } else {
      if (out.form == Form::RunLeft) {
        w.cmdGo.UserClick();
        ASSERT_FALSE(FilesIn(Ckts() + "Touchstone/Seed").empty());
        EXPECT_FALSE(w.cmdGo.Enabled()) << "Go is grey after a run";
        EXPECT_TRUE(w.cmdQuit.Enabled());
        EXPECT_EQ(w.Width(), 13820) << "the form shows what the run did";
        if (out.way == Way::Esc) {
          host_.ExpectMsgBox("No run is going. Stop closes this form and goes back to the mode "
                             "buttons.",
                             vb::vbOK, "Create Known Spice Models");
        }
      }
      take(out.way);
    }
    EXPECT_TRUE(host_.AllAnswered());
    switch (out.lands) {
      case Lands::Chooser:
        EXPECT_FALSE(w.Visible());
        EXPECT_TRUE(frmCapType().Visible());
        break;
      case Lands::ModeButtons:
        EXPECT_TRUE(atModeButtons());
        break;
      case Lands::Stays:
        EXPECT_TRUE(w.Visible());
        EXPECT_TRUE(ModeTouchstone);
        EXPECT_TRUE(w.cmdGo.Enabled());
        break;
    }
    if (out.form == Form::RunLeft && out.way == Way::Esc) {
      // Go comes back with the mode's button.
      w.cmdTouchstone.UserClick();
      EXPECT_TRUE(w.cmdGo.Enabled());
    }
    // Back to the chooser for the next way.
    if (w.Visible() && w.cmdGo.Enabled()) w.cmdStop.UserClick();
    if (w.Visible()) w.cmdQuit.UserClick();
  }
  // On the form a run left, the mode's button itself brings Go back.
  OpenWindow();
  ChooseSource(1);
  w.cmdTouchstone.UserClick();
  SelectOnly({"C0402"});
  w.cmdGo.UserClick();
  ASSERT_FALSE(w.cmdGo.Enabled());
  w.cmdTouchstone.UserClick();
  EXPECT_TRUE(w.cmdGo.Enabled());
  EXPECT_TRUE(ModeTouchstone);
}

TEST_F(BatchWindowTest, SeriesAndShuntRenameOnlyTheRunsOwnFolder) {
  MakeModeFolders();
  // The program folder's path itself holds a "Shunt" level.
  const fs::path outer = folder_ / "Shunt" / "CKTs" / "S_Parm";
  fs::create_directories(outer / "Shunt" / "Seed");
  fs::create_directories(outer / "Series" / "Seed");
  frmExcelForm& w = OpenWindow();
  w.cmdSParm.UserClick();
  EXPECT_FALSE(SeriesMode);
  EXPECT_EQ(w.chkShunt.Value(), vb::vbChecked);
  w.txtPath.SetText((outer / "Shunt" / "Seed").string() + "/");

  w.chkSeries.UserClick();
  EXPECT_TRUE(SeriesMode);
  EXPECT_EQ(w.chkShunt.Value(), vb::vbUnchecked);
  EXPECT_EQ(w.txtPath.Text(), (outer / "Series" / "Seed").string() + "/");
  EXPECT_EQ(vb::NormalizePath(w.dirFile.Path()), (outer / "Series" / "Seed").string());

  w.chkSeries.UserClick();  // unticking series ticks shunt
  EXPECT_FALSE(SeriesMode);
  EXPECT_EQ(w.chkShunt.Value(), vb::vbChecked);
  EXPECT_EQ(w.txtPath.Text(), (outer / "Shunt" / "Seed").string() + "/");
}

TEST_F(BatchWindowTest, NewDirectoryIsMadeUnderThePathOnlyForAPlainNewName) {
  frmExcelForm& w = OpenWindow();
  w.txtPath.SetText(Ckts());
  const char* prompt = "What is name of New Directory?";
  host_.ExpectInputBox(prompt, "Models");
  w.chkFile.UserClick();
  EXPECT_TRUE(fs::is_directory(folder_ / "CKTs" / "Models"));
  EXPECT_EQ(w.txtPath.Text(), Ckts() + "Models");
  EXPECT_EQ(w.chkFile.Value(), vb::vbUnchecked);

  w.txtPath.SetText(Ckts());
  host_.ExpectInputBox(prompt, "Models");
  host_.ExpectMsgBox("That directory exists!", vb::vbOK, "Cannot create!");
  w.chkFile.UserClick();
  host_.ExpectInputBox(prompt, "../Outside");
  host_.ExpectMsgBox("is named without", vb::vbOK, "Cannot create!");
  w.chkFile.UserClick();
  EXPECT_FALSE(fs::exists(folder_ / "Outside"));
  host_.ExpectInputBox(prompt, "   ");
  w.chkFile.UserClick();
  EXPECT_EQ(w.chkFile.Value(), vb::vbUnchecked);
}

}  // namespace
}  // namespace lunor::testing
