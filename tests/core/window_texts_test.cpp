// Every window as built shows each label, button, box and frame caption whole at the face's
// font: nothing narrower than its text shows only the text's end.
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
