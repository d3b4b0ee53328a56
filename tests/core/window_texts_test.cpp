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
