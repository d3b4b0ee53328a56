// The graph window's explanation documents: each opens in the information window under a
// caption of its own (never one left from the window's last use), with its document, its
// button and its own help item while it is open; closed, it gives the graph's help back.
#include <gtest/gtest.h>

#include <string>

#include "core/ContextIDs.h"
#include "core/SpiceMain_Varaibles.h"
#include "core/frmExplain.h"
#include "graph/frmGraph.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {
namespace {

class ExplanationsTest : public GraphTest {
protected:
  void SetUp() override {
    GraphTest::SetUp();
    AppPath = std::string(LUNOR_PROGRAM_DIR) + "/";
    graph().SetHelpContextID(2170);  // as start-up gives it
  }
};

TEST_F(ExplanationsTest, EachDocumentUnderItsOwnCaption) {
  frmGraphForm& g = graph();
  struct Case {
    vb::Menu* item;
    std::string caption;    // of the information window
    std::string heading;    // words the document shows
    std::string button;     // "" where the command leaves the button's caption as it was
    std::string helpItem;   // the graph's help item while it is open, "" for the graph's own
    vb::Long helpId;
  };
  const Case cases[] = {
      {&g.mnuCopyImage, "Copying and Printing the Graph", "Copying the graph as a picture",
       "Return to Graph", "", 0},
      {&g.mnuEslExplain, "ESL Explanation", "ESL", "", "&Help on ESL", 9300},
      {&g.mnuShortCut, "Shortcut Keys", "Keys of the graph window", "", "", 0},
      {&g.mnuSpice, "SPICE Explanation", "SPICE", "", "&Help on SPICE", 10010},
  };
  // The help the impedance plot gives the graph.
  HelpID = 2030;
  SetHelpItem(g.mnuIndex, "&Help on Z/Esr");
  // Each command twice, after every other one, and after the information window was last
  // used for the current warning under its designed caption.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.caption);
      frmExplain().SetCaption("AC Current and AC Voltage Graph");
      const std::string buttonBefore = frmExplain().cmdButton.Caption();
      bool seen = false;
      host_.OnModal("frmExplain", [&](vb::Form&) {
        frmExplainForm& explain = frmExplain();
        EXPECT_EQ(explain.Caption(), c.caption);
        EXPECT_NE(explain.rtbText.TextRTF().find(c.heading), std::string::npos);
        EXPECT_EQ(explain.cmdButton.Caption(), c.button.empty() ? buttonBefore : c.button);
        EXPECT_FALSE(explain.chkDoNot.Visible());
        EXPECT_EQ(g.mnuIndex.Caption(), c.helpItem.empty() ? "&Help on Z/Esr" : c.helpItem);
        EXPECT_EQ(HelpID, c.helpItem.empty() ? 2030 : c.helpId);
        explain.cmdButton.UserClick();
        seen = true;
      });
      c.item->UserClick();
      EXPECT_TRUE(seen);
      EXPECT_EQ(g.mnuIndex.Caption(), "&Help on Z/Esr");
      EXPECT_EQ(g.mnuIndex.HelpContextID(), 2030);
      EXPECT_EQ(HelpID, 2030);
    }
  }
}

}  // namespace
}  // namespace lunor::graphtest
