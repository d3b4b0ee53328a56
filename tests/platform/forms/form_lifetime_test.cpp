// Forms are created on first use, loaded once, and destroyed by Unload unless a handler cancels.
#include <gtest/gtest.h>

#include <algorithm>

#include "forms_fixture.h"

namespace formstest {
namespace {

class FormLifetime : public FormsTest {};

bool IsLoaded(const vb::Form* form) {
  const std::vector<vb::Form*> live = vb::Forms();
  return std::find(live.begin(), live.end(), form) != live.end();
}

TEST_F(FormLifetime, FirstUseCreatesTheFormHiddenAndLoadsItOnce) {
  const int before = TestForm::constructed;
  TestForm& f = vb::TheForm<TestForm>();
  TestForm& again = vb::TheForm<TestForm>();
  EXPECT_EQ(&f, &again);
  EXPECT_EQ(TestForm::constructed, before + 1);
  EXPECT_EQ(f.log, Log{"Form_Load"});
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(IsLoaded(&f));
}

TEST_F(FormLifetime, FormLoadMayUseTheFormByItsAccessor) {
  struct Probe : TestForm {
    Probe() { onLoad = [this] { seen = &vb::TheForm<Probe>(); }; }
    Probe* seen = nullptr;
  };
  Probe& p = vb::TheForm<Probe>();
  EXPECT_EQ(p.seen, &p);
}

// An action kept for a form not yet built waits for its first use, runs after its Form_Load,
// and only on that first form; for a form already built it runs at once.
TEST_F(FormLifetime, WhenFirstLoadedWaitsForTheFirstUseOfTheForm) {
  const int before = TestForm::constructed;
  int runs = 0;
  vb::WhenFirstLoaded<TestForm>([&](TestForm& f) {
    ++runs;
    f.log.push_back("action");
  });
  EXPECT_EQ(TestForm::constructed, before);
  EXPECT_EQ(runs, 0);
  TestForm& f = vb::TheForm<TestForm>();
  EXPECT_EQ(f.log, (Log{"Form_Load", "action"}));
  vb::TheForm<TestForm>();
  vb::Unload(f);
  TestForm& next = vb::TheForm<TestForm>();
  EXPECT_EQ(next.log, Log{"Form_Load"});
  EXPECT_EQ(runs, 1);

  vb::WhenFirstLoaded<TestForm>([&](TestForm& g) { g.log.push_back("at once"); });
  EXPECT_EQ(next.log, (Log{"Form_Load", "at once"}));
}

TEST_F(FormLifetime, UnloadRunsQueryUnloadAndUnloadThenTheNextUseIsAFreshForm) {
  TestForm& f = Fresh();
  f.Show();
  f.txtA.SetText("kept while loaded");
  const int destroyedBefore = TestForm::destroyed;
  vb::Unload(f);
  EXPECT_EQ(TestForm::destroyed, destroyedBefore + 1);
  EXPECT_TRUE(vb::Forms().empty());
  TestForm& next = vb::TheForm<TestForm>();
  EXPECT_EQ(next.log, Log{"Form_Load"});
  EXPECT_EQ(next.txtA.Text(), "");
  EXPECT_FALSE(next.Visible());
}

TEST_F(FormLifetime, ACancelInEitherHandlerKeepsTheForm) {
  for (bool inQuery : {true, false}) {
    SCOPED_TRACE(inQuery ? "QueryUnload" : "Unload");
    TestForm& f = Fresh();
    f.Show();
    const auto cancel = [](Integer& Cancel) { Cancel = 1; };
    (inQuery ? f.onQueryUnload : f.onUnload) = cancel;
    f.log.clear();
    vb::Unload(f);
    EXPECT_TRUE(IsLoaded(&f));
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.log.front(), "Form_QueryUnload 1");
    EXPECT_EQ(f.log.size(), inQuery ? 1u : 2u);
    // Once nothing cancels, the form goes.
    f.onQueryUnload = nullptr;
    f.onUnload = nullptr;
    vb::Unload(f);
    EXPECT_FALSE(IsLoaded(&f));
  }
}

// A dialog left by its close box, or by Alt+F4, takes the road Esc takes: QueryUnload hears why
// the window closes, then its Cancel button is pressed; the form stays loaded with its state,
// and its Form_Load never runs again.
TEST_F(FormLifetime, TheCloseBoxOfADialogTakesTheRoadEscTakes) {
  for (const bool altF4 : {false, true}) {
    SCOPED_TRACE(altF4 ? "Alt+F4" : "the close box");
    TestForm& f = Fresh();
    f.Show();
    f.txtA.SetText("kept");
    f.txtA.SetFocus();
    f.cmdCancel.Click = [&f] {
      f.log.push_back("cmdCancel_Click");
      f.Hide();
    };
    f.log.clear();
    if (altF4) {
      EXPECT_FALSE(f.KeyDown(nullptr, vb::vbKeyF4, vb::vbAltMask));
    } else {
      EXPECT_FALSE(f.UserClose());
    }
    EXPECT_EQ(f.log, (Log{"Form_QueryUnload 0", "cmdCancel_Click"}));
    EXPECT_TRUE(IsLoaded(&f));
    EXPECT_FALSE(f.Visible());
    TestForm& again = vb::TheForm<TestForm>();
    EXPECT_EQ(&again, &f);
    EXPECT_EQ(again.txtA.Text(), "kept");
  }
}

// Without a Cancel button the window's own Esc handling decides; where nothing takes Esc, the
// window is hidden, never unloaded. A QueryUnload that cancels has taken the window's own road.
TEST_F(FormLifetime, TheCloseBoxHidesADialogWhereNothingTakesEsc) {
  struct Plain : vb::Form {
    Plain() : Form("frmPlain") {}
    vb::TextBox txt{this, "txt"};
    int loads = 0;
    bool escTaken = false, refuse = false;
    Log seen;
    void Form_Load() override { ++loads; }
    void Form_QueryUnload(Integer& Cancel, Integer mode) override {
      seen.push_back("QueryUnload " + std::to_string(mode));
      if (refuse) Cancel = 1;
    }
    void Form_KeyPress(Integer& KeyAscii) override {
      seen.push_back("KeyPress " + std::to_string(KeyAscii));
      if (escTaken && KeyAscii == vb::vbKeyEscape) KeyAscii = 0;  // a refusal: stays open
    }
  };
  Plain& p = vb::TheForm<Plain>();
  p.SetKeyPreview(true);
  p.Show();
  p.txt.SetText("typed");
  EXPECT_FALSE(p.UserClose());
  EXPECT_EQ(p.seen, (Log{"QueryUnload 0", "KeyPress 27"}));
  EXPECT_FALSE(p.Visible());
  EXPECT_EQ(p.loads, 1);
  EXPECT_EQ(vb::TheForm<Plain>().txt.Text(), "typed");

  p.Show();
  p.escTaken = true;
  p.seen.clear();
  EXPECT_FALSE(p.UserClose());
  EXPECT_TRUE(p.Visible()) << "Esc taken and the window kept open: so is the close box";

  p.refuse = true;
  p.escTaken = false;
  p.seen.clear();
  EXPECT_FALSE(p.UserClose());
  EXPECT_EQ(p.seen, Log{"QueryUnload 0"});
  EXPECT_TRUE(p.Visible());
  EXPECT_EQ(p.loads, 1);
}

// A window whose close ends what it holds (the program's main windows) is unloaded by its
// close box and by Alt+F4: QueryUnload, then Unload.
TEST_F(FormLifetime, TheCloseBoxUnloadsAWindowMadeToUnload) {
  struct Main : TestForm {
    bool CloseBoxUnloads() const override { return true; }
  };
  for (const bool altF4 : {false, true}) {
    SCOPED_TRACE(altF4 ? "Alt+F4" : "the close box");
    Main& f = vb::TheForm<Main>();
    Log seen;
    f.onUnload = [&](Integer&) { seen = f.log; };
    f.log.clear();
    if (altF4) {
      f.KeyDown(nullptr, vb::vbKeyF4, vb::vbAltMask);
    } else {
      EXPECT_TRUE(f.UserClose());
    }
    EXPECT_EQ(seen, (Log{"Form_QueryUnload 0", "Form_Unload"}));
    EXPECT_TRUE(vb::Forms().empty());
  }
}

TEST_F(FormLifetime, AHandlerUnloadingItsOwnFormDestroysItAfterTheEventReturns) {
  TestForm& f = Fresh();
  const int destroyedBefore = TestForm::destroyed;
  int destroyedInHandler = -1;
  f.cmdGo.Click = [&f, &destroyedInHandler] {
    vb::Unload(f);
    f.log.push_back("after unload");  // the form is still there inside its handler
    destroyedInHandler = TestForm::destroyed;
  };
  f.cmdGo.UserClick();
  EXPECT_EQ(destroyedInHandler, destroyedBefore);
  EXPECT_EQ(TestForm::destroyed, destroyedBefore + 1);
  EXPECT_TRUE(vb::Forms().empty());
}

TEST_F(FormLifetime, AnUnloadHandlerThatUnloadsAgainDoesNotRecurse) {
  TestForm& f = Fresh();
  int unloads = 0;
  f.onUnload = [&](Integer&) {
    ++unloads;
    vb::Unload(f);
  };
  vb::Unload(f);
  EXPECT_EQ(unloads, 1);
  EXPECT_TRUE(vb::Forms().empty());
}

TEST_F(FormLifetime, ShowRaisesResizeOnceAndActivateEachTime) {
  TestForm& f = Fresh();
  f.Show();
  f.Hide();
  f.Show();
  f.Show();  // already shown: nothing
  EXPECT_EQ(f.log, (Log{"Form_Resize", "Form_Activate", "Form_Activate"}));
  f.log.clear();
  f.SetWidth(9000);
  EXPECT_EQ(f.log, Log{"Form_Resize"});
}

TEST_F(FormLifetime, ModalShowGoesThroughTheHostAndReturnsWhenHidden) {
  TestForm& f = Fresh();
  host.whileModal = [](vb::Form& shown) {
    auto& form = static_cast<TestForm&>(shown);
    form.log.push_back("person works the form");
    form.Hide();
  };
  f.Show(vb::vbModal);
  EXPECT_EQ(host.modalForms, std::vector<std::string>{"frmTest"});
  EXPECT_EQ(host.visibleWhenShown, std::vector<bool>{true});
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(f.log, (Log{"Form_Resize", "Form_Activate", "person works the form"}));
}

TEST_F(FormLifetime, AModalFormMayUnloadItselfWhileShown) {
  TestForm& f = Fresh();
  const int destroyedBefore = TestForm::destroyed;
  host.whileModal = [](vb::Form& shown) { vb::Unload(shown); };
  f.Show(vb::vbModal);
  EXPECT_EQ(TestForm::destroyed, destroyedBefore + 1);
}

TEST_F(FormLifetime, ShowingAVisibleFormModallyIsAnError) {
  TestForm& f = Fresh();
  f.Show();
  try {
    f.Show(vb::vbModal);
    FAIL() << "no error";
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.Number(), 400);
  }
  EXPECT_TRUE(host.modalForms.empty());
}

TEST_F(FormLifetime, ClientSizeLeavesRoomForBordersCaptionAndMenuBar) {
  TestForm& f = Fresh();
  f.SetClientSize(13695, 10785);
  EXPECT_EQ(f.ScaleWidth(), 13695);
  EXPECT_EQ(f.ScaleHeight(), 10785);
  EXPECT_GT(f.Width(), 13695);
  EXPECT_GT(f.Height(), 10785);
}

// --- Multiple-document frame -------------------------------------------------------------

std::vector<std::string> mdiLog;

class FrameForm : public vb::MDIForm {
public:
  FrameForm() : MDIForm("frmFrame") {}

protected:
  void MDIForm_Load() override { mdiLog.push_back("MDIForm_Load"); }
  void MDIForm_QueryUnload(Integer&, Integer mode) override {
    mdiLog.push_back("MDIForm_QueryUnload " + std::to_string(mode));
  }
  void MDIForm_Unload(Integer&) override { mdiLog.push_back("MDIForm_Unload"); }
};

class ChildForm : public vb::Form {
public:
  ChildForm() : Form("frmChild") { SetMDIChild(true); }
  bool refuse = false;

protected:
  void Form_QueryUnload(Integer& Cancel, Integer mode) override {
    mdiLog.push_back("child QueryUnload " + std::to_string(mode));
    if (refuse) Cancel = 1;
  }
};

TEST_F(FormLifetime, ClosingTheFrameUnloadsItsChildrenFirst) {
  mdiLog.clear();
  FrameForm& frame = vb::TheForm<FrameForm>();
  vb::TheForm<ChildForm>();
  frame.UserClose();
  EXPECT_EQ(mdiLog, (Log{"MDIForm_Load", "MDIForm_QueryUnload 0", "child QueryUnload 4",
                         "MDIForm_Unload"}));
  EXPECT_TRUE(vb::Forms().empty());
}

// Alt+F4 in a child window takes the child's own close box road: its QueryUnload hears of the
// close box, and the child is left as Esc leaves it (nothing here takes Esc: hidden), the frame
// and the child kept. Alt+F4 in the frame itself still closes the frame.
TEST_F(FormLifetime, AltF4InAChildWindowTakesItsOwnCloseBoxRoad) {
  mdiLog.clear();
  FrameForm& frame = vb::TheForm<FrameForm>();
  frame.Show();
  ChildForm& child = vb::TheForm<ChildForm>();
  child.Show();
  EXPECT_FALSE(child.KeyDown(nullptr, vb::vbKeyF4, vb::vbAltMask));
  EXPECT_EQ(mdiLog, (Log{"MDIForm_Load", "child QueryUnload 0"}));
  EXPECT_EQ(vb::Forms().size(), 2u);
  EXPECT_TRUE(frame.Visible());
  EXPECT_FALSE(child.Visible());

  // A child whose QueryUnload cancels stays as it was.
  child.Show();
  child.refuse = true;
  mdiLog.clear();
  EXPECT_FALSE(child.KeyDown(nullptr, vb::vbKeyF4, vb::vbAltMask));
  EXPECT_EQ(mdiLog, (Log{"child QueryUnload 0"}));
  EXPECT_TRUE(child.Visible());
  EXPECT_TRUE(frame.Visible());
  child.refuse = false;

  mdiLog.clear();
  EXPECT_FALSE(frame.KeyDown(nullptr, vb::vbKeyF4, vb::vbAltMask));
  EXPECT_EQ(mdiLog, (Log{"MDIForm_QueryUnload 0", "child QueryUnload 4", "MDIForm_Unload"}));
  EXPECT_TRUE(vb::Forms().empty());
}

TEST_F(FormLifetime, AChildThatRefusesKeepsTheFrameOpen) {
  mdiLog.clear();
  FrameForm& frame = vb::TheForm<FrameForm>();
  vb::TheForm<ChildForm>().refuse = true;
  EXPECT_FALSE(frame.UserClose());
  EXPECT_EQ(vb::Forms().size(), 2u);
  EXPECT_EQ(mdiLog.back(), "child QueryUnload 4");
}

}  // namespace
}  // namespace formstest
