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

TEST_F(FormLifetime, TheCloseBoxTellsQueryUnloadWhyTheFormCloses) {
  TestForm& f = Fresh();
  Log seen;
  f.onUnload = [&](Integer&) { seen = f.log; };
  EXPECT_TRUE(f.UserClose());
  EXPECT_EQ(seen, (Log{"Form_QueryUnload 0", "Form_Unload"}));
  EXPECT_TRUE(vb::Forms().empty());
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
