// Commands whose feature is not built yet say so plainly: every command item of the graph's and
// the main window's menus does something when chosen, the unbuilt ones with a message, on
// standard error in a batch run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NotAvailable.h"
#include "core/frmMIDI.h"
#include "platform/vb/Vb.h"
#include "plotting/drawfreq_fixture.h"

namespace lunor::graphtest {
namespace {

class NotAvailableTest : public GraphTest {};

// Command items (no items of their own, no separators) and the forms' own handlers.
std::vector<vb::Menu*> CommandItems(vb::Form& form) {
  std::vector<vb::Menu*> items;
  const std::vector<vb::Control*>& controls = form.Controls();
  for (vb::Control* c : controls) {
    if (c->Kind() != vb::ControlKind::Menu || c->Caption() == "-") continue;
    bool hasItems = false;
    for (const vb::Control* o : controls) hasItems = hasItems || o->Container() == c;
    if (!hasItems) items.push_back(static_cast<vb::Menu*>(c));
  }
  return items;
}

TEST_F(NotAvailableTest, NoMenuItemSilentlyDoesNothing) {
  for (vb::Form* form : {static_cast<vb::Form*>(&frmGraph()), static_cast<vb::Form*>(&frmMIDI())}) {
    const std::vector<vb::Menu*> items = CommandItems(*form);
    EXPECT_GT(items.size(), 5u) << form->Name();
    for (const vb::Menu* item : items) {
      EXPECT_TRUE(static_cast<bool>(item->Click)) << form->Name() << "." << item->Name();
    }
  }
}

// An unbuilt item names itself as the person reads it; one built keeps its own handler.
TEST_F(NotAvailableTest, AnUnbuiltItemSaysSoUnderItsCaption) {
  vb::Form form("frmUnbuilt");
  vb::Menu top{&form, "mnuTop"};
  vb::Menu unbuilt{&form, "mnuUnbuilt", &top};
  vb::Menu built{&form, "mnuBuilt", &top};
  top.SetCaption("&Tools");
  unbuilt.SetCaption("Print &Everything");
  built.SetCaption("&Built");
  bool own = false;
  built.Click = [&own] { own = true; };
  MenuItemsNotAvailableYet(form);
  host_.ExpectMsgBox("\"Print Everything\" is not available yet.", vb::vbOK, "Not available yet");
  unbuilt.UserClick();
  EXPECT_TRUE(host_.AllAnswered());
  built.UserClick();
  EXPECT_TRUE(own);
}

// The one routine every unbuilt command calls: a message, or in a batch run, where nobody is
// there to answer, a line on standard error.
TEST_F(NotAvailableTest, TheRoutineTellsThePersonOrTheBatchRun) {
  host_.ExpectMsgBox("The feature is not available yet.", vb::vbOK, "Not available yet");
  NotAvailableYet("The feature");
  EXPECT_TRUE(host_.AllAnswered());

  BatchMode = vb::True;
  ::testing::internal::CaptureStderr();
  NotAvailableYet("The feature");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "The feature is not available yet.\n");
}

}  // namespace
}  // namespace lunor::graphtest
