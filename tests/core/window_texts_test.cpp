// Every window shows each label, button, check box, option button, box, frame caption and list
// entry whole at the face's font, as built and with every caption it sets while the program
// runs: nothing narrower than its text shows only the text's end.
#include <filesystem>
#include <string>
#include <vector>

#include "asciiexport/frmAscii.h"
#include "batch/frmExcel.h"
#include "core/frmAbout.h"
#include "core/frmDef.h"
#include "core/frmExplain.h"
#include "core/frmMIDI.h"
#include "core/frmMsg.h"
#include "core/frmSplash.h"
#include "graph/frmFreqRange.h"
#include "graph/frmGraph.h"
#include "graph/frmGrid.h"
#include "graph/frmOrder.h"
#include "graph/frmPlots.h"
#include "modelview/frmModel.h"
#include "modelview/frmParm.h"
#include "modelview/frmSaveList.h"
#include "selection/frmCapType.h"
#include "selection/frmCermCVD.h"
#include "selection/frmFilm.h"
#include "selection/frmFilmLead.h"
#include "selection/frmMyData.h"
#include "selection/frmTantCase.h"
#include "core/Spice_Qov_VB.h"
#include "core/SpiceMain.h"
#include "startup_fixture.h"
#include "support/text_room.h"

namespace lunor::testing {
namespace {

class WindowTextsTest : public StartUpTest {
protected:
  // The order form refuses a part it cannot order as it loads; that says nothing of its layout.
  std::vector<vb::Form*> AllWindows() {
    host_.ExpectMsgBox("This part type is not avalable for sampling.", vb::vbOK);
    return {&frmAbout(),    &frmDef(),     &frmExplain(), &frmMIDI(),     &frmMsg(),
            &frmSplash(),   &frmCapType(), &frmCermCVD(), &frmFilm(),     &frmFilmLead(),
            &frmMyData(),   &frmTantCase(), &frmFreqRange(), &frmGraph(), &frmGrid(),
            &frmOrder(),    &frmPlots(),   &frmModel(),   &frmParm(),     &frmSaveList(),
            &frmAscii(),    &frmExcel()};
  }
};

TEST_F(WindowTextsTest, EveryControlOfEveryWindowHoldsItsText) {
  for (vb::Form* window : AllWindows()) {
    // The read-out in the graph's plot is placed in the plot's scale, which the plot has once it
    // is drawn: the graph's tests measure it there.
    EXPECT_EQ(CutTexts(*window, false, false), std::vector<std::string>{});
  }
}

// The boxes a run or an entry fills, with the longest texts they are given.
TEST_F(WindowTextsTest, BoxesHoldTheLongestTextsTheyAreGiven) {
  const std::string degC = "\xB0" "C";
  const std::string power = FormatEngSep(888.888e-3f, " ") + "W";
  const struct {
    vb::Control* box;
    std::string text;
  } cases[] = {
      {&frmExcel().txtRw, "10000"},
      {&frmExcel().txtRow, "10000"},
      {&frmExcel().txtExcel, "Creating Electrolytic DCM File"},
      {&frmExcel().txtPN, "C2225C102JDGAC.s2p"},
      {&frmExcel().txtTime, "88:88:88"},
      {&frmGraph().txtPwr(0), power},
      {&frmGraph().txtTotPwr, power},
      {&frmGraph().txtTemp, "1,888.8" + degC},
      {&frmGraph().txtAmb, "+125.0" + degC},
      {&frmGraph().txtInt, "+888.8" + degC},
      {&frmGraph().cmbF(0), FormatFrequencyShort(8.88e6f, " ")},
      {&frmGraph().cmbI(0), FormatCurrent(8.88e3f, " ")},
  };
  for (const auto& c : cases) {
    c.box->SetText(c.text);
    EXPECT_EQ(CutText(*c.box), "") << c.box->Name();
  }
}

// A road through the windows, each step as a person takes it, and after every step every window
// the program has open shows its texts whole.
class RunningTextsTest : public WindowTextsTest {
protected:
  void SetUp() override {
    WindowTextsTest::SetUp();
    // The whole built program folder: catalogue, pictures, documents.
    namespace fs = std::filesystem;
    CopyBuiltProgramData(folder_, fs::copy_options::overwrite_existing);
    Accept();
    StartUp();  // the ordinary start: the main window and the chooser
  }

  // Every shown control of every window on screen holds its text, and the graph's legend each
  // of its entries.
  static void ExpectWhole(const std::string& step) {
    for (vb::Form* window : vb::Forms()) {
      if (!window->Visible()) continue;
      EXPECT_EQ(CutTexts(*window, true), std::vector<std::string>{}) << step;
    }
    const vb::ListBox& legend = frmGraph().lstMult;
    if (frmGraph().Visible() && legend.Visible()) {
      EXPECT_EQ(CutEntries(legend), "") << step;
    }
  }
};

TEST_F(RunningTextsTest, EveryCaptionAWindowSetsWhileItRunsFits) {
  frmCapTypeForm& chooser = frmCapType();
  // Each family's window in each choice that changes its captions.
  chooser.cmdCerm.UserClick();
  for (vb::OptionButton& style : frmCermCVD().CerStyleBut) {
    if (!style.Visible() || !style.Enabled()) continue;
    style.UserClick();
    ExpectWhole("ceramic style " + style.Caption());
  }
  frmCermCVD().Hide();
  chooser.cmdTant.UserClick();
  for (vb::Integer series = 0; series < frmTantCase().lstStyle.ListCount(); ++series) {
    frmTantCase().lstStyle.UserClickItem(series);
    ExpectWhole("series " + frmTantCase().lstStyle.List(series));
  }
  frmTantCase().Hide();
  chooser.cmdFilm.UserClick();
  for (vb::OptionButton& type : frmFilm().ckTyp) {
    if (!type.Enabled()) continue;
    type.UserClick();
    ExpectWhole("film type " + type.Caption());
  }
  frmFilm().Hide();

  // One part on the graph, through every plot.
  chooser.Show();
  chooser.txtCommandLine.SetText("C0805C104K5RAC");
  ProcessCommandLine();
  frmGraphForm& g = frmGraph();
  ASSERT_TRUE(g.Visible());
  g.mnuMonFreq.SetChecked(true);
  for (vb::Menu* plot : {&g.mnuPlotZR, &g.mnuPlotCap, &g.mnuPlotMaxCur, &g.mnuPlot_S11,
                         &g.mnuPlot_S21, &g.mnuPlotDvDt, &g.mnuPlotDcDt, &g.mnuPlotZR}) {
    plot->UserClick();
    g.pctPlot.UserMouseMove(0, 0, 700, 500);
    ExpectWhole("plot " + plot->Caption());
  }

  // Several temperatures: the dialog's mode choice, an added temperature, the removal rows and
  // the multiples rows, each as the dialog shows them.
  host_.OnModal("frmPlots", [](vb::Form& form) {
    ExpectWhole("mode choice");
    static_cast<frmPlotsForm&>(form).chkPlot(1).UserClick();
  });
  host_.ExpectInputBox("From a temperature range", "85");
  g.mnuAddPlot.UserClick();
  ExpectWhole("two temperatures");
  host_.OnModal("frmPlots", [](vb::Form& form) {
    ExpectWhole("removal");
    static_cast<frmPlotsForm&>(form).cmdCont.UserClick();
  });
  g.mnuDelPlot.UserClick();
  host_.OnModal("frmPlots", [](vb::Form& form) {
    ExpectWhole("multiples");
    static_cast<frmPlotsForm&>(form).cmdCont.UserClick();
  });
  g.mnuPieceMultiple.UserClick();
  ExpectWhole("after the multiples");

  // The ripple plots, the table with a row and the combined plot with its legend.
  g.mnuRipplePlot.UserClick();
  ExpectWhole("ripple plot");
  host_.OnModal("frmPlots", [](vb::Form& form) {
    ExpectWhole("ripple frequencies");
    static_cast<frmPlotsForm&>(form).cmdCont.UserClick();
  });
  g.mnuFreqRnge.UserClick();
  g.mnuPlotRipAtFreqs.UserClick();
  g.cmbF(0).SetFocus();
  g.cmbF(0).UserSetText("110 kHz");
  g.cmbI(0).SetFocus();
  g.cmbI(0).UserSetText("250 mA");
  g.cmdQuitRip.SetFocus();
  ExpectWhole("ripple table");
  g.cmdContRip.UserClick();
  g.pctPlot.UserMouseMove(0, 0, 700, 500);
  ExpectWhole("combined ripple plot");
  g.mnuPlotZR.UserClick();

  // Several parts in the legend, the longest with pieces in parallel.
  g.mnuStartOver.UserClick();
  chooser.txtCommandLine.SetText("C0805C104K5RAC W610C106M016AT W612D107M010AH6x10 UEK12.7_104M250");
  ProcessCommandLine();
  ASSERT_EQ(PieceCount, 4);
  host_.OnModal("frmPlots", [](vb::Form& form) {
    auto& plots = static_cast<frmPlotsForm&>(form);
    for (vb::Integer i = 1; i <= PieceCount; ++i) plots.Text1(i).SetText("10");
    ExpectWhole("multiples of several parts");
    plots.cmdCont.UserClick();
  });
  g.mnuPieceMultiple.UserClick();
  EXPECT_EQ(PN(3), "W612D107M010AH6x10[10]");
  EXPECT_TRUE(g.lstMult.Visible());
  ExpectWhole("several parts, ten pieces each");

  // The model, its save, the parameter editor and the export window.
  host_.OnModal("frmModel", [](vb::Form& form) {
    ExpectWhole("model window");
    form.Hide();
  });
  g.mnuModel.UserClick();
  g.mnuChangeParams.UserClick();
  ExpectWhole("parameter editor");
  frmParm().cmdOk.UserClick();
  g.mnuExportAscii.UserClick();
  ExpectWhole("export window");
  frmAscii().Hide();

  // The defaults form, and the dialogs it opens.
  host_.OnModal("frmDef", [](vb::Form& form) {
    ExpectWhole("defaults form");
    auto& defaults = static_cast<frmDefForm&>(form);
    defaults.cmdRipple.UserClick();
    defaults.cmdTant.UserClick();
    defaults.cmdGrid.UserClick();
    form.Hide();
  });
  host_.OnModal("frmPlots", [](vb::Form& form) {
    ExpectWhole("ripple frequencies from the defaults");
    static_cast<frmPlotsForm&>(form).cmdCont.UserClick();
  });
  host_.OnModal("frmFreqRange", [](vb::Form& form) {
    ExpectWhole("frequency range");
    form.Hide();
  });
  host_.OnModal("frmGrid", [](vb::Form& form) {
    ExpectWhole("grid lines");
    form.Hide();
  });
  g.Hide();
  frmMIDI().Show();
  frmMIDI().mnuRevDef.UserClick();

  // The batch window in each of its modes; the output folders a mode asks for are made.
  for (int k = 0; k < 16; ++k) host_.ExpectMsgBox("does not exisit.", vb::vbYes);
  chooser.Show();
  chooser.cmdModels.UserClick();
  frmExcelForm& batch = frmExcel();
  for (vb::CommandButton* mode :
       {&batch.cmdTouchstone, &batch.cmdNetlist, &batch.cmdAnsoft, &batch.cmdMentor,
        &batch.cmdSigrity, &batch.cmdSimplis, &batch.cmdNetLib, &batch.cmdSParm}) {
    if (!mode->Enabled()) continue;
    mode->UserClick();
    ExpectWhole("batch mode " + mode->Caption());
    batch.ResetModeFlags();
    batch.ResetForm();
  }
}

// No text box or drop-down list starts with its own name in it.
TEST_F(WindowTextsTest, NoBoxStartsWithItsName) {
  for (vb::Form* window : AllWindows()) {
    std::vector<std::string> named;
    for (vb::Control* c : window->Controls()) {
      if (c->Kind() != vb::ControlKind::TextBox && c->Kind() != vb::ControlKind::ComboBox) continue;
      if (c->Text() == c->Name()) named.push_back(window->Name() + "." + c->Name());
    }
    EXPECT_EQ(named, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace lunor::testing
