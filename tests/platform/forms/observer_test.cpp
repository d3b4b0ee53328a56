// A window face watching a form is told of every change, and never asked anything.
#include <gtest/gtest.h>

#include "forms_fixture.h"

namespace formstest {
namespace {

// Turns each notification into one string in seen, so a single comparison checks the content, the
// order and that nothing extra was reported. The form or control passed in is read only during the
// call; just its text is kept.
class Recorder : public vb::FormObserver {
public:
  Log seen;
  void FormLoaded(vb::Form& f) override { seen.push_back("loaded " + f.Name()); }
  void FormChanged(vb::Form& f, vb::PropertyId id) override {
    seen.push_back(f.Name() + " property " + std::to_string(int(id)));
  }
  void FormShown(vb::Form& f, bool modal) override {
    seen.push_back(std::string(modal ? "modal " : "shown ") + f.Name());
  }
  void FormHidden(vb::Form& f) override { seen.push_back("hidden " + f.Name()); }
  void FormUnloaded(vb::Form& f) override { seen.push_back("unloaded " + f.Name()); }
  void ControlChanged(vb::Control& c, vb::PropertyId id) override {
    seen.push_back(c.Name() + " property " + std::to_string(int(id)));
  }
  // The change and the index are written as plain numbers: "lstA list 0 3" is change 0 at index 3.
  void ListChanged(vb::Control& c, vb::ListChange change, Integer index) override {
    seen.push_back(c.Name() + " list " + std::to_string(int(change)) + " " +
                   std::to_string(index));
  }
  void CanvasChanged(vb::Control& c) override { seen.push_back(c.Name() + " canvas"); }
  void ControlAdded(vb::Control& c) override {
    seen.push_back("added " + c.Name() + "(" + std::to_string(c.Index()) + ")");
  }
  void ControlRemoved(vb::Control& c) override {
    seen.push_back("removed " + c.Name() + "(" + std::to_string(c.Index()) + ")");
  }
};

// Must build the same text as FormChanged and ControlChanged above; if the format changes in one
// place, the expected and recorded strings no longer match.
std::string Prop(const std::string& name, vb::PropertyId id) {
  return name + " property " + std::to_string(int(id));
}

class Observer : public FormsTest {};

TEST_F(Observer, IsToldOfChangesButNotOfValuesThatStayTheSame) {
  TestForm& f = Fresh();
  Recorder r;
  f.SetObserver(&r);
  f.lblA.SetCaption("Ready");
  f.lblA.SetCaption("Ready");
  f.cmdGo.SetEnabled(false);
  f.lstA.AddItem("three");
  f.lstA.RemoveItem(0);
  f.lstA.Clear();
  f.lblA.Move(10, 20);
  using P = vb::PropertyId;
  // Seven entries: the repeated caption adds none, while Move adds two, Left before Top. "three"
  // lands at index 3 because the list already held three entries, and Clear reports -1 since it
  // concerns no single entry.
  EXPECT_EQ(r.seen, (Log{Prop("lblA", P::Caption), Prop("cmdGo", P::Enabled),
                         "lstA list 0 3", "lstA list 1 0", "lstA list 3 -1",
                         Prop("lblA", P::Left), Prop("lblA", P::Top)}));
}

TEST_F(Observer, ReadsAnyPropertyGenerically) {
  TestForm& f = Fresh();
  f.txtA.SetText("25");
  f.optA2.SetValue(true);
  // std::get throws if the variant holds another type, so these lines also fix the type of each
  // value: the option button's Value is the Long 1, not a bool, while Visible is a bool.
  EXPECT_EQ(std::get<std::string>(f.txtA.Property(vb::PropertyId::Text)), "25");
  EXPECT_EQ(std::get<vb::Long>(f.optA2.Property(vb::PropertyId::Value)), 1);
  EXPECT_EQ(std::get<bool>(f.optA2.Property(vb::PropertyId::Visible)), true);
  EXPECT_EQ(f.txtA.Kind(), vb::ControlKind::TextBox);
  EXPECT_EQ(f.FindControl("optA2"), &f.optA2);
  EXPECT_EQ(f.Controls().front(), &f.cmdGo);  // creation order
}

TEST_F(Observer, TheDefaultObserverHearsOfFormsAsTheyLoadShowAndUnload) {
  Recorder r;
  // Set before the form is first asked for, otherwise the "loaded" entry would be missed.
  vb::SetDefaultObserver(&r);
  TestForm& f = vb::TheForm<TestForm>();
  f.Show();
  f.Hide();
  vb::Unload(f);
  // Showing and hiding each report the Visible property first and then the event itself, so this
  // string is expected twice.
  const std::string visible = Prop("frmTest", vb::PropertyId::Visible);
  EXPECT_EQ(r.seen, (Log{"loaded frmTest", visible, "shown frmTest", visible, "hidden frmTest",
                         "unloaded frmTest"}));
}

TEST_F(Observer, IsToldOfDrawingOnAPictureBoxAndOfArrayElements) {
  TestForm& f = Fresh();
  vb::PictureBox pct{&f, "pctPlot"};
  vb::ControlArray<vb::Label> lblD{&f, "lblD"};
  // Element 0 is added before the observer is attached and so leaves no entry.
  lblD.Add(0);
  Recorder r;
  f.SetObserver(&r);
  pct.Line(0, 0, 100, 100);
  lblD.Load(1);
  lblD.Unload(1);
  EXPECT_EQ(r.seen, (Log{"pctPlot canvas", "added lblD(1)", "removed lblD(1)"}));
}

}  // namespace
}  // namespace formstest
