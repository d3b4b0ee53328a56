// Control arrays: elements by index, handlers with the index first, elements loaded and
// unloaded at run time.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "support/error_of.h"

namespace formstest {
namespace {

// A form whose handlers log the array name and the index they receive, so a test can compare the
// order of events with a list. The arrays are members and exist before the constructor body adds
// elements to them.
class ArrayForm : public vb::Form {
public:
  ArrayForm() : Form("frmArray") {
    // The two option arrays sit in different frames, which makes them separate groups: a selection
    // in one must not clear the other.
    for (Integer i = 0; i <= 2; ++i) CerStyleBut.Add(i, &Frame3);
    for (Integer i = 0; i <= 1; ++i) CermBody.Add(i, &Frame1);
    lblD.Add(0).SetCaption("design");
    CerStyleBut.Click = [this](Integer Index) {
      log.push_back("CerStyleBut " + std::to_string(Index));
    };
    CermBody.Click = [this](Integer Index) {
      log.push_back("CermBody " + std::to_string(Index));
    };
    // Indexes 0 and 4 leave a gap on purpose, so that bounds, count and iteration give different
    // answers.
    txtFq.Add(0);
    txtFq.Add(4);
    txtFq.KeyPress = [this](Integer Index, Integer& KeyAscii) {
      log.push_back("txtFq " + std::to_string(Index) + " " + std::to_string(KeyAscii));
      // KeyAscii is a reference, so this changes the caller's value; in VB a key set to 0 is
      // dropped.
      KeyAscii = 0;
    };
  }
  vb::Frame Frame3{this, "Frame3"};
  vb::Frame Frame1{this, "Frame1"};
  vb::ControlArray<vb::OptionButton> CerStyleBut{this, "CerStyleBut"};
  vb::ControlArray<vb::OptionButton> CermBody{this, "CermBody"};
  vb::ControlArray<vb::Label> lblD{this, "lblD"};
  vb::ControlArray<vb::TextBox> txtFq{this, "txtFq"};
  Log log;
};

class ControlArrays : public FormsTest {};

using testsupport::ErrorOf;

// A value set in code and a user click both reach the array's one handler. Selecting element 0
// clears element 2 without an event for it, so the log has three entries and not four.
TEST_F(ControlArrays, HandlersGetTheIndexFirstAndGroupsFollowTheContainer) {
  ArrayForm& f = vb::TheForm<ArrayForm>();
  f.CerStyleBut(2).SetValue(true);
  f.CermBody[1].UserClick();
  f.CerStyleBut(0).SetValue(true);
  EXPECT_EQ(f.log, (Log{"CerStyleBut 2", "CermBody 1", "CerStyleBut 0"}));
  EXPECT_FALSE(f.CerStyleBut(2).Value());
  EXPECT_TRUE(f.CermBody(1).Value());  // another frame: untouched
  EXPECT_EQ(f.CerStyleBut(2).Index(), 2);
  EXPECT_EQ(f.CerStyleBut(2).Name(), "CerStyleBut");
  EXPECT_EQ(f.FindControl("CerStyleBut", 1), &f.CerStyleBut(1));
}

TEST_F(ControlArrays, KeyArgumentsPassByReferenceAfterTheIndex) {
  ArrayForm& f = vb::TheForm<ArrayForm>();
  f.KeyPress(&f.txtFq(4), 13);
  EXPECT_EQ(f.log, Log{"txtFq 4 13"});
}

// UBound is 4 while Count is 2, so a loop from LBound to UBound would meet missing elements.
// Iterating the array visits existing ones only, and index 2 raises error 340.
TEST_F(ControlArrays, BoundsCountAndIterationFollowTheIndexes) {
  ArrayForm& f = vb::TheForm<ArrayForm>();
  EXPECT_EQ(f.txtFq.LBound(), 0);
  EXPECT_EQ(f.txtFq.UBound(), 4);
  EXPECT_EQ(f.txtFq.Count(), 2);
  std::vector<Integer> seen;
  for (vb::TextBox& t : f.txtFq) seen.push_back(t.Index());
  EXPECT_EQ(seen, (std::vector<Integer>{0, 4}));
  EXPECT_EQ(ErrorOf([&] { f.txtFq(2); }), 340);
}

// The copy takes over properties set at run time too, such as the tool tip. Loading an index in
// use raises 360, unloading a missing one 340, and unloading an element that was added by the
// constructor 362.
TEST_F(ControlArrays, LoadCopiesTheFirstElementHiddenAndUnloadRemovesIt) {
  ArrayForm& f = vb::TheForm<ArrayForm>();
  f.lblD(0).SetToolTipText("tip");
  vb::Label& added = f.lblD.Load(3);
  EXPECT_EQ(added.Caption(), "design");
  EXPECT_EQ(added.ToolTipText(), "tip");
  EXPECT_FALSE(added.Visible());
  EXPECT_EQ(added.Index(), 3);
  EXPECT_EQ(f.FindControl("lblD", 3), &added);
  EXPECT_EQ(ErrorOf([&] { f.lblD.Load(3); }), 360);
  // The reference added must not be used after this call, so the later checks go through the array
  // and FindControl.
  f.lblD.Unload(3);
  EXPECT_EQ(f.lblD.Count(), 1);
  EXPECT_EQ(f.FindControl("lblD", 3), nullptr);
  EXPECT_EQ(ErrorOf([&] { f.lblD.Unload(3); }), 340);
  EXPECT_EQ(ErrorOf([&] { f.lblD.Unload(0); }), 362);
}

TEST_F(ControlArrays, ALoadedOptionJoinsTheGroupOfItsContainer) {
  ArrayForm& f = vb::TheForm<ArrayForm>();
  f.CerStyleBut(1).SetValue(true);
  // The new button shares Frame3 with the first element, so clicking it clears element 1. Load
  // leaves it hidden, hence SetVisible before the user click.
  vb::OptionButton& extra = f.CerStyleBut.Load(7);
  extra.SetVisible(true);
  extra.UserClick();
  EXPECT_FALSE(f.CerStyleBut(1).Value());
  EXPECT_EQ(f.log.back(), "CerStyleBut 7");
}

TEST_F(ControlArrays, AnElementUnloadedFromItsOwnHandlerLivesUntilTheHandlerReturns) {
  ArrayForm& f = vb::TheForm<ArrayForm>();
  vb::Label& extra = f.lblD.Load(1);
  extra.SetVisible(true);
  std::string captionAfterUnload;
  // The element is removed from the array while its own event is running. The caption is copied
  // inside the handler because extra may be read only until the handler returns.
  f.lblD.Click = [&](Integer Index) {
    f.lblD.Unload(Index);
    captionAfterUnload = extra.Caption();  // still readable inside the event
  };
  extra.UserClick();
  EXPECT_EQ(captionAfterUnload, "design");
  EXPECT_FALSE(f.lblD.Exists(1));
}

}  // namespace
}  // namespace formstest
